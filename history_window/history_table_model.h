#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "history/wage_history.h"
#include "history_window/history_columns.h"

class QUndoStack;

namespace vesmira {

// The six input fields of a row, as typed.
using RowTexts = std::array<QString, kInputColumns>;

// One cell's new text.
struct CellText {
    int row;
    int column;  // an input column
    QString text;
};

// What one calendar year comes to, for the chart.
struct YearFigures {
    int year;
    Fen due = 0;
    Fen withheld = 0;
    Fen fee = 0;
};

// The rows of a wage history as a table: the input fields as typed, each row
// read as `vesmira-calc history` reads a line, and the computed fields as it
// prints them. The calendar years are independent in the history, so a
// change computes only the years of the rows it touches. Below the rows lies
// one empty row where a new row is typed.
//
// Edits made through the view (setData) go onto the undo stack as commands;
// the commands change the rows through setCells, insertRows and takeRows.
class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    HistoryTableModel(QUndoStack* undo, QObject* parent = nullptr);

    // The rows, without the empty row for new input.
    int rows() const { return static_cast<int>(texts_.size()); }
    const RowTexts& texts(int row) const { return texts_[static_cast<std::size_t>(row)]; }
    // Why row `row` cannot be computed; empty when it can or is blank.
    QString problem(int row) const;
    // The rows that cannot be computed, in order.
    std::vector<int> failingRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of an input cell, as one undo step.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The changes of the undo commands, which nobody else calls: each sets
    // texts (adding rows below the last as needed), inserts empty rows or
    // takes rows out, and computes again the years they touch.
    void setCells(const std::vector<CellText>& cells);
    void resizeRows(int count);
    void insertRows(int at, std::vector<RowTexts> rows);
    std::vector<RowTexts> takeRows(int at, int count);

    const HistoryOptions& options() const { return options_; }
    // Computes every row again.
    void setOptions(const HistoryOptions& options);

    // The table as `vesmira-calc history` prints it: one line per row that
    // is not blank (an empty line for a row that cannot be computed), then
    // the totals line.
    QString historyText() const;
    // The computed fields of the totals line under their columns.
    std::array<QString, kComputedColumns> totalsTexts() const;
    // The history line's fields of a row that is computed; empty otherwise.
    QStringList lineFields(int row) const;
    std::vector<YearFigures> yearFigures() const;

signals:
    // After the rows' figures changed.
    void computed();

private:
    struct RowState {
        std::optional<HistoryRow> row;  // when it reads
        std::string kind;               // as typed
        std::string problem;
        std::optional<HistoryFigures> figures;
        std::array<QString, kComputedColumns> shown;
    };

    // Reads row `row` again; the years it was and is in join `years`.
    void readRow(int row, std::set<int>& years);
    void computeYears(const std::set<int>& years);
    void computeAll();

    QUndoStack* undo_;
    std::vector<RowTexts> texts_;
    std::vector<RowState> states_;
    HistoryOptions options_;
    HistoryTotals totals_;
};

}  // namespace vesmira
