#pragma once

// The undo steps of the wage history table: every edit, paste, clearing and
// insertion or removal of rows is one command on the window's QUndoStack.

#include <QUndoCommand>
#include <vector>

#include "history_window/history_table_model.h"

namespace vesmira {

// Texts put into cells, below the last row too (a paste adds the rows it
// needs); undone, the cells get their old texts and the added rows go.
class SetCellsCommand : public QUndoCommand {
public:
    SetCellsCommand(HistoryTableModel& model, std::vector<CellText> cells, const QString& name);

    void redo() override;
    void undo() override;

private:
    HistoryTableModel& model_;
    std::vector<CellText> cells_;
    std::vector<CellText> old_;  // the cells of rows that were there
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
