#pragma once

// The undo steps of the wage history table: every edit, paste, clearing and
// insertion or removal of rows is one command on the window's QUndoStack.

#include <QUndoCommand>
#include <utility>
#include <vector>

#include "history_window/history_table_model.h"

namespace vesmira {

// Texts put into cells, below the last row too (a paste adds the rows it
// needs); undone, the rows touched are again as they were (a row read from
// a file with its line as it stood there) and the added rows go.
class SetCellsCommand : public QUndoCommand {
public:
    SetCellsCommand(HistoryTableModel& model, std::vector<CellText> cells, const QString& name);

    void redo() override;
    void undo() override;

private:
    HistoryTableModel& model_;
    std::vector<CellText> cells_;
    std::vector<std::pair<int, InputRow>> old_;  // the rows touched that were there
    int rowsBefore_;
};

// Empty rows inserted at a row.
class InsertRowsCommand : public QUndoCommand {
public:
    InsertRowsCommand(HistoryTableModel& model, int at, int count);

    void redo() override;
    void undo() override;

private:
    HistoryTableModel& model_;
    int at_;
    int count_;
};

// Rows removed; `rows` in any order, each a row of the model.
class RemoveRowsCommand : public QUndoCommand {
public:
    RemoveRowsCommand(HistoryTableModel& model, std::vector<int> rows);

    void redo() override;
    void undo() override;

private:
    // Runs of neighbouring rows, from the top: (first row, rows).
    std::vector<std::pair<int, std::vector<InputRow>>> runs_;
    HistoryTableModel& model_;
    std::vector<int> rows_;
};

}  // namespace vesmira
