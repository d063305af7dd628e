/*
 * The editing view of a wage history's rows: it shows the model with fixed-height rows and frozen
 * date and kind columns, and maps keys to copying, pasting, clearing and moving down. The view
 * never changes rows itself; each change goes through the model's editCells or an insert or remove
 * command pushed onto the shared undo stack, so each is one undo step. Paste reads the clipboard
 * with the history reader as tab-separated lines and places the fields from the current cell
 * rightward, within the input columns. Typing into an output column emits readOnlyTyped instead of
 * opening an editor.
 */
#include "history_window/history_table_view.h"

#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QUndoStack>
#include <algorithm>
#include <optional>
#include <set>

#include "common/widgets/qt_text.h"
#include "history/history_reader.h"
#include "history_window/frozen_columns.h"
#include "history_window/history_delegate.h"
#include "history_window/history_edits.h"
#include "history_window/history_table_model.h"

namespace vesmira {

HistoryTableView::HistoryTableView(HistoryTableModel& model, QUndoStack& undo, QClipboard* clipboard,
                                   QWidget* parent)
    : QTableView(parent), model_(model), undo_(undo), clipboard_(clipboard) {
    setModel(&model);
    setItemDelegate(new HistoryDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tab leaves the table for the options, as between the window's other
    // controls; the arrows move between cells, and Tab in an open editor
    // goes on to the next cell.
    setTabKeyNavigation(false);
    // Rows of one height, so that ten thousand of them lay out at once.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The fixed height is the font's line height plus 8 pixels, the same for every row.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Columns start wide enough for a ten-digit amount with two decimals.
    horizontalHeader()->setDefaultSectionSize(
        fontMetrics().horizontalAdvance(QStringLiteral("0000000000.00")));
    setWordWrap(false);
    // The frozen overlay covers every column up to and including the kind column.
    frozen_ = new FrozenColumns(*this, kKindColumn + 1);
}

void HistoryTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    // A cell is never left under the frozen date and kind.
    if (!index.isValid() || index.column() <= kKindColumn) return;
    QScrollBar* bar = horizontalScrollBar();
    // Steps left by one single step (at least one pixel) while the table is scrolled and the
    // cell's left edge still lies under the frozen overlay; stopping at the scroll bar's minimum
    // keeps the loop finite.
    while (bar->value() > bar->minimum() && columnViewportPosition(0) < 0 &&
           columnViewportPosition(index.column()) < frozen_->coveredWidth())
        bar->setValue(bar->value() - std::max(1, bar->singleStep()));
}

QString HistoryTableView::selectionText() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return {};
    // The copy spans the selection's bounding rectangle, and unselected cells inside it stay
    // empty, so the pasted grid keeps its shape: selecting (0,0) holding "a" and (1,2) holding "c"
    // gives "a\t\t\n" then "\t\tc\n".
    int top = selected.front().row(), bottom = top, left = selected.front().column(), right = left;
    std::set<std::pair<int, int>> cells;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
        cells.insert({index.row(), index.column()});
    }
    QString text;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (column > left) text += u'\t';
            if (cells.contains({row, column})) text += model_.index(row, column).data().toString();
        }
        text += u'\n';
    }
    return text;
}

void HistoryTableView::copySelection() {
    if (clipboard_) clipboard_->setText(selectionText());
}

void HistoryTableView::paste() {
    if (!clipboard_) return;
    const QModelIndex current = currentIndex();
    // With no current cell the paste goes into the row after the last row; from an output column
    // it starts at the first column.
    const int top = current.isValid() ? current.row() : model_.rows();
    const int left = current.isValid() && current.column() < kInputColumns ? current.column() : 0;
    // The lines as the history reads them, a header only in a paste of whole rows.
    std::vector<CellText> cells;
    int row = top;
    std::size_t widest = 0;
    std::optional<QString> header;
    HistoryReader reader(FieldSeparator::Tab, left == kPaidColumn ? HeaderLine::Detect : HeaderLine::None,
                         [&](InputLine& line) {
                             if (line.status == InputLine::Status::Header) {
                                 header = qtText(line.fields[0]);
                                 return;
                             }
                             widest = std::max(widest, line.fields.size());
                             // Fields that would fall past the last input column are dropped,
                             // though widest still counts them.
                             for (std::size_t k = 0; k < line.fields.size() && left + int(k) < kInputColumns;
                                  ++k)
                                 cells.push_back({row, left + int(k), qtText(line.fields[k])});
                             // Every line that is not a header takes a row, even one whose fields
                             // all fell outside the input columns.
                             ++row;
                         });
    const QByteArray text = clipboard_->text().toUtf8();
    reader.readAll(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    // A paste that yields no cell makes no undo step, but a skipped header is still reported.
    if (cells.empty()) {
        if (header) emit headerSkipped(*header);
        return;
    }
    model_.editCells(std::move(cells), QStringLiteral("粘贴"));
    // The pasted block selected, as spreadsheets leave it.
    const int right = std::min(kInputColumns - 1, left + static_cast<int>(widest) - 1);
    // The pasted block runs from the first pasted row to row - 1, the last line's row.
    selectionModel()->select(QItemSelection(model_.index(top, left), model_.index(row - 1, right)),
                             QItemSelectionModel::ClearAndSelect);
    if (header) emit headerSkipped(*header);
}

void HistoryTableView::clearCells() {
    std::vector<CellText> cells;

    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        // Skips the empty row for new input and the output columns; only cells with text are
        // collected, so clearing empty cells makes no undo step.
        if (index.row() >= model_.rows() || index.column() >= kInputColumns) continue;
        if (!index.data().toString().isEmpty()) cells.push_back({index.row(), index.column(), QString()});
    }
    if (!cells.empty()) model_.editCells(std::move(cells), QStringLiteral("清除"));
}

void HistoryTableView::insertRowsAbove() {
    std::set<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.insert(index.row());
    // Inserts above the current row, clamped to the row count, as many rows as distinct rows are
    // selected and at least one.
    const int at = currentIndex().isValid() ? std::min(currentIndex().row(), model_.rows()) : model_.rows();
    undo_.push(new InsertRowsCommand(model_, at, std::max<int>(1, static_cast<int>(rows.size()))));
}

void HistoryTableView::removeSelectedRows() {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (index.row() < model_.rows()) rows.push_back(index.row());
    // With nothing selected, the current row alone is removed.
    if (rows.empty() && currentIndex().isValid() && currentIndex().row() < model_.rows())
        rows.push_back(currentIndex().row());
    if (!rows.empty()) undo_.push(new RemoveRowsCommand(model_, std::move(rows)));
}

void HistoryTableView::commitEditor() {
    // Does nothing unless an editor is open; otherwise the editor's text is written to the model
    // before the editor closes.
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void HistoryTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The delegate ends an edit on Enter with SubmitModelCache.
    QTableView::closeEditor(
        editor, hint == QAbstractItemDelegate::SubmitModelCache ? QAbstractItemDelegate::NoHint : hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache) moveDown();
}

void HistoryTableView::moveDown() {
    const QModelIndex current = currentIndex();
    // The move stops at the view's last row.
    if (!current.isValid() || current.row() + 1 >= model_.rowCount()) return;
    setCurrentIndex(model_.index(current.row() + 1, current.column()));
}

void HistoryTableView::keyPressEvent(QKeyEvent* event) {
    // Enter without modifiers and outside an editor moves down instead of opening one.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier && state() != QAbstractItemView::EditingState) {
        moveDown();
    } else if (event->matches(QKeySequence::Copy)) {
        copySelection();
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        clearCells();
    } else if (currentIndex().column() >= kInputColumns && state() != QAbstractItemView::EditingState &&
               (event->key() == Qt::Key_F2 ||
                (!event->text().isEmpty() && event->text().front().isPrint() &&
                 !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))))) {
        emit readOnlyTyped(currentIndex().column());
    } else {
        // Returns before accept so the base class alone decides whether the event is taken.
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
}

}  // namespace vesmira
