#include "history_window/history_delegate.h"

#include <QComboBox>
#include <QDateEdit>
#include <algorithm>

#include "history/history_rows.h"
#include "history_window/history_columns.h"

namespace vesmira {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The date a payment-date editor starts at: the cell's, else the row
// above's, else today.
QDate startDate(const QModelIndex& index) {
    const QDate own = QDate::fromString(index.data().toString(), kDateFormat);
    if (own.isValid()) return own;
    const QDate above = QDate::fromString(index.siblingAtRow(index.row() - 1).data().toString(), kDateFormat);
    return above.isValid() ? above : QDate::currentDate();
}

// The choice of a kind as typed: 0 for 工资 or wage, 1 for 年终奖 or bonus
// (any case), -1 for anything else.
int kindChoice(const QString& typed) {
    const QString text = typed.toLower();
    if (text == QLatin1String("wage") || text == QString::fromUtf8(kKindChoices[0])) return 0;
    if (text == QLatin1String("bonus") || text == QString::fromUtf8(kKindChoices[1])) return 1;
    return -1;
}

}  // namespace

QWidget* HistoryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    if (index.column() == kPaidColumn) {
        auto* editor = new QDateEdit(parent);
        editor->setDisplayFormat(kDateFormat);
        editor->setCalendarPopup(true);
        editor->setMinimumDate(QDate(kEarliestPayment.year, kEarliestPayment.month, kEarliestPayment.day));
        return editor;
    }
    if (index.column() == kKindColumn) {
        auto* editor = new QComboBox(parent);
        for (const char* kind : kKindChoices) editor->addItem(QString::fromUtf8(kind));
        return editor;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void HistoryDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* date = qobject_cast<QDateEdit*>(editor)) {
        date->setDate(startDate(index));
    } else if (auto* kind = qobject_cast<QComboBox*>(editor)) {
        kind->setCurrentIndex(std::max(0, kindChoice(index.data().toString())));
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void HistoryDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    if (auto* date = qobject_cast<QDateEdit*>(editor)) {
        model->setData(index, date->date().toString(kDateFormat));
    } else if (auto* kind = qobject_cast<QComboBox*>(editor)) {
        // The kind as typed stays when the choice is the same kind.
        if (kind->currentIndex() != kindChoice(index.data().toString()))
            model->setData(index, kind->currentText());
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

}  // namespace vesmira
