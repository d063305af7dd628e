#include "history_window/history_delegate.h"

#include <QComboBox>
#include <algorithm>

#include "common/widgets/date_box.h"
#include "common/widgets/qt_text.h"
#include "history/history_record.h"
#include "history_window/table_columns.h"

namespace vesmira {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The payment date a cell holds in any shape the history reads; invalid for none.
QDate cellDate(const QModelIndex& index) {
    const std::optional<PaymentDate> date =
        readPaymentDate(plainField(index.data().toString().toStdString()));
    return date ? QDate(date->date.year, date->date.month, date->date.day) : QDate();
}

// The date a payment-date editor starts at: the cell's, else the row
// above's, else today.
QDate startDate(const QModelIndex& index) {
    if (const QDate own = cellDate(index); own.isValid()) return own;
    const QDate above = cellDate(index.siblingAtRow(index.row() - 1));
    return above.isValid() ? above : QDate::currentDate();
}

// The place in kIncomeKinds of the kind a text spells; -1 for none.
int kindChoice(const QString& typed) {
    const std::optional<IncomeKind> kind = readIncomeKind(typed.toStdString());
    if (!kind) return -1;
    const auto found = std::ranges::find(kIncomeKinds, *kind, &IncomeKindSpelling::kind);
    return static_cast<int>(found - std::begin(kIncomeKinds));
}

}  // namespace

QWidget* HistoryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    if (index.column() == kPaidColumn) {
        auto* editor = new DateBox(parent);
        editor->setMinimumDate(QDate(kEarliestPayment.year, kEarliestPayment.month, kEarliestPayment.day));
        return editor;
    }
    if (index.column() == kKindColumn) {
        auto* editor = new QComboBox(parent);
        for (const IncomeKindSpelling& kind : kIncomeKinds) editor->addItem(qtText(kind.chinese));
        return editor;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void HistoryDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* date = qobject_cast<DateBox*>(editor)) {
        date->startAt(startDate(index));
    } else if (auto* kind = qobject_cast<QComboBox*>(editor)) {
        kind->setCurrentIndex(std::max(0, kindChoice(index.data().toString())));
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void HistoryDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    if (auto* date = qobject_cast<DateBox*>(editor)) {
        // A text the editor cannot show stays as typed unless the user
        // changed the date the editor started at; an empty cell takes it.
        if (date->date() != startDate(index) || index.data().toString().isEmpty())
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
