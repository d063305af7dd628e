#pragma once

#include <QTableView>

class QClipboard;
class QUndoStack;

namespace vesmira {

class FrozenColumns;
class HistoryTableModel;

// The wage history table as a spreadsheet handles it: Ctrl+C copies the
// selected cells TAB-separated, Ctrl+V pastes rows copied from a spreadsheet
// at the current cell, Delete clears the selected cells; rows are inserted
// and removed. Every change is one step on the undo stack.
class HistoryTableView : public QTableView {
    Q_OBJECT

public:
    HistoryTableView(HistoryTableModel& model, QUndoStack& undo, QClipboard* clipboard, QWidget* parent);

    // The selected cells' texts, a TAB between cells and a line feed after
    // each row, as spreadsheets paste them; cells inside the selection's
    // rectangle that are not selected are empty.
    QString selectionText() const;
    void copySelection();
    // Rows from the clipboard, from the current cell on; a header line (a
    // first line pasted into the date column whose first field is no date)
    // is skipped and said by headerSkipped, and fields that fall beyond the
    // input columns are left out.
    void paste();
    void clearCells();
    // As many empty rows as are selected, above the current row.
    void insertRowsAbove();
    void removeSelectedRows();
    // Takes what an open editor holds into the table, so that a save or a
    // close loses nothing typed.
    void commitEditor();

    // Scrolls as a table does, never leaving the cell under the frozen date
    // and kind columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // The date and kind columns kept in view when scrolled sideways.
    FrozenColumns* frozenColumns() const { return frozen_; }

signals:
    // A paste's first line was taken as a header: its first field.
    void headerSkipped(const QString& firstField);
    // A key that would type or edit was pressed in computed column `column`.
    void readOnlyTyped(int column);

protected:
    // Enter, as in a spreadsheet: commits an open editor and moves down, or
    // moves down from a cell; Tab in an editor moves right.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void moveDown();

    HistoryTableModel& model_;
    QUndoStack& undo_;
    QClipboard* clipboard_;
    FrozenColumns* frozen_ = nullptr;
};

}  // namespace vesmira
