#include "common/widgets/alt_letters.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vesmira {

namespace {

bool takesText(const QObject* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget);
}

// Alt (without Ctrl, which some keyboards send as AltGr) with a printable character.
bool isAltLetter(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
           !key.text().isEmpty() && key.text().at(0).isPrint();
}

}  // namespace

bool AltLetterGuard::eventFilter(QObject* watched, QEvent* event) {
    return event->type() == QEvent::KeyPress && takesText(watched) &&
           isAltLetter(*static_cast<QKeyEvent*>(event));
}

}  // namespace vesmira
