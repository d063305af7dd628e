#include "common/widgets/enter_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vesmira {

namespace {

// Watches one box for Enter and carries out its rule.
class EnterWatcher : public QObject {
public:
    EnterWatcher(const EnterRule& rule, std::function<void()> calculate)
        : QObject(rule.box), rule_(rule), calculate_(std::move(calculate)) {
        rule.box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && isEnterKey(*static_cast<QKeyEvent*>(event))) act();
        return false;  // the keystroke goes on to the box
    }

private:
    void act() {
        switch (rule_.action) {
            case OnEnter::Tab: {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(rule_.box, &tab);
                break;
            }
            case OnEnter::Calculate:
                calculate_();
                break;
            case OnEnter::CalculateThenFocus:
                calculate_();
                if (rule_.focus) rule_.focus->setFocus();
                break;
            case OnEnter::Focus:
                if (rule_.focus) rule_.focus->setFocus();
                break;
            case OnEnter::PassOn:
                break;
        }
    }

    EnterRule rule_;
    std::function<void()> calculate_;
};

}  // namespace

void setEnterRules(std::initializer_list<EnterRule> rules, std::function<void()> calculate) {
    for (const EnterRule& rule : rules)
        if (rule.action != OnEnter::PassOn) new EnterWatcher(rule, calculate);
}

bool isEnterKey(const QKeyEvent& event) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
    const Qt::KeyboardModifiers others = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return others == Qt::NoModifier;
}

}  // namespace vesmira
