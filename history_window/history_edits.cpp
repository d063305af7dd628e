#include "history_window/history_edits.h"

#include <algorithm>
#include <set>

namespace vesmira {

SetCellsCommand::SetCellsCommand(HistoryTableModel& model, std::vector<CellText> cells, const QString& name)
    : QUndoCommand(name), model_(model), cells_(std::move(cells)), rowsBefore_(model.rows()) {
    std::set<int> rows;
    for (const CellText& cell : cells_)
        if (cell.row < rowsBefore_) rows.insert(cell.row);
    for (int row : rows) old_.emplace_back(row, model.inputRow(row));
}

void SetCellsCommand::redo() { model_.setCells(cells_); }

void SetCellsCommand::undo() {
    model_.resizeRows(rowsBefore_);
    model_.putRows(old_);
}

InsertRowsCommand::InsertRowsCommand(HistoryTableModel& model, int at, int count)
    : QUndoCommand(QStringLiteral("插入行")), model_(model), at_(at), count_(count) {}

void InsertRowsCommand::redo() {
    model_.insertInputRows(at_, std::vector<InputRow>(static_cast<std::size_t>(count_)));
}

void InsertRowsCommand::undo() { model_.takeInputRows(at_, count_); }

RemoveRowsCommand::RemoveRowsCommand(HistoryTableModel& model, std::vector<int> rows)
    : QUndoCommand(QStringLiteral("删除行")), model_(model), rows_(std::move(rows)) {
    std::ranges::sort(rows_);
    rows_.erase(std::unique(rows_.begin(), rows_.end()), rows_.end());
}

void RemoveRowsCommand::redo() {
    runs_.clear();
    // From the bottom, so that the rows above keep their numbers.
    for (auto end = rows_.rbegin(); end != rows_.rend();) {
        auto start = end;
        while (std::next(start) != rows_.rend() && *std::next(start) == *start - 1) ++start;
        const int first = *start;
        const int count = *end - first + 1;
        runs_.insert(runs_.begin(), {first, model_.takeInputRows(first, count)});
        end = std::next(start);
    }
}

void RemoveRowsCommand::undo() {
    for (auto& [first, rows] : runs_) model_.insertInputRows(first, rows);
}

}  // namespace vesmira
