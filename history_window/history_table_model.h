#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "history/annual.h"
#include "history/history_columns.h"
#include "history/row_explanation.h"
#include "history/wage_history.h"
#include "history_window/table_columns.h"

class QUndoStack;

namespace vesmira {

// The input fields of a row, as typed.
using RowTexts = std::array<QString, kInputColumns>;

// The longest text a cell takes: a date, a kind or an amount is a few
// characters, and a cell of megabytes would slow every later edit.
inline constexpr qsizetype kLongestCell = 1000;

// A row of input: its cells; for a line of a file that could not be read as
// fields, the reader's reason (the line then stands whole in the first cell
// until the row is edited); and, for a row read from a file, the line as it
// stood there, written back as it was while the row is not edited, and the
// fields beyond the input columns (a 备注 column), kept with the row.
struct InputRow {
    RowTexts cells{};
    QString unread{};
    QByteArray line{};
    QStringList extra{};

    // Nothing typed, read or kept: a row the history skips.
    bool isBlank() const;
};

// One cell's new text.
struct CellText {
    int row;
    int column;  // an input column
    QString text;
};

// The rows of a wage history as a table: the input fields as typed, each row
// read as `vesmira-calc history` reads a line, and its figures, written as
// the core's column table writes them. The calendar years are independent in
// the history, so a change computes only the years of the rows it touches.
// Below the rows lies one empty row where a new row is typed.
//
// Edits made through the view (setData) go onto the undo stack as commands;
// only the commands change the rows.
class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    HistoryTableModel(QUndoStack* undo, QObject* parent = nullptr);

    // The rows, without the empty row for new input.
    int rows() const { return static_cast<int>(rows_.size()); }
    const InputRow& inputRow(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    const RowTexts& texts(int row) const { return inputRow(row).cells; }
    // Why row `row` cannot be computed; empty when it can or is blank.
    QString problem(int row) const;
    // The rows that cannot be computed, in order.
    std::vector<int> failingRows() const;
    // Whether row `row`'s figures may change once the rows that cannot be
    // computed are mended: a row of the same month before 2019, of the same
    // payer's year from 2019, fails.
    bool provisional(int row) const;
    // Why a provisional row's figures may change; empty for any other row.
    QString provisionalNote(int row) const;
    // How row `row`'s figures came about, a step a line, with the documents
    // of the rules applied; why it cannot be computed when it cannot; empty
    // for a blank row.
    QString explanation(int row) const;
    // The documents of the rules the computed rows applied, each once, in
    // the order the rows first cite them.
    std::vector<CitedDocument> documentsUsed() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of an input cell, as one undo step.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Cells given new texts as one undo step named `name` (an edit, a paste,
    // a clearing); a text longer than kLongestCell is cut there, and said
    // by textCut.
    void editCells(std::vector<CellText> cells, const QString& name);

    // Replaces the table with `rows`: a file opened, the table emptied. No
    // edit: the undo stack starts again.
    void load(std::vector<InputRow> rows);

    const HistoryOptions& options() const { return options_; }
    // The rows that read, in table order.
    std::vector<HistoryRow> historyRows() const;
    // Computes every row again.
    void setOptions(const HistoryOptions& options);

    // The table as `vesmira-calc history` prints it: one line per row that
    // is not blank (an empty line for a row that cannot be computed), then
    // the totals line.
    QString historyText() const;
    // The totals line's field under table column `column`.
    QString totalText(int column) const;
    // Every output column's text of a row that is computed; empty otherwise.
    QStringList outputFields(int row) const;
    // The fields of the year line after row `row`, the last of a payer's
    // year from 2019; empty for any other row.
    QStringList yearLineFields(int row) const;
    // The fields of the taxpayer's reconciliation line after row `row`; empty
    // for a row it does not follow.
    QStringList reconciliationLineFields(int row) const;
    // Every year line and reconciliation line in table order, as fields.
    std::vector<QStringList> yearLines() const;
    // The sums of every row that is computed.
    const HistoryTotals& totals() const { return totals_; }
    // The totals of each calendar year, for the chart.
    std::vector<YearTotals> yearTotals() const;

signals:
    // After the rows' figures changed.
    void computed();
    // After an edit cut the text of `cells` cells to kLongestCell characters.
    void textCut(int cells);

private:
    friend class SetCellsCommand;
    friend class InsertRowsCommand;
    friend class RemoveRowsCommand;

    struct RowState {
        std::optional<HistoryRow> row;  // when it reads
        std::string problem;
        std::optional<HistoryFigures> figures;
        std::optional<PayerYear> yearAfter;                 // the payer's year this row is the last of
        std::optional<Reconciliation> reconciliationAfter;  // after the year's last year line
    };

    // The changes of the undo commands: each sets texts (adding rows below
    // the last as needed) or whole rows, inserts rows or takes rows out, and
    // computes again the years they touch.
    void setCells(const std::vector<CellText>& cells);
    void putRows(const std::vector<std::pair<int, InputRow>>& rows);
    void resizeRows(int count);
    void insertInputRows(int at, std::vector<InputRow> rows);
    std::vector<InputRow> takeInputRows(int at, int count);

    // Reads the rows again and computes the years they were and are in.
    void rowsChanged(const std::set<int>& rows);
    // Reads row `row` again; the years it was and is in join `years`.
    void readRow(int row, std::set<int>& years);
    void computeYears(const std::set<int>& touched);
    void computeAll();
    bool settled() const { return options_.settle.has_value(); }

    // The months (before 2019) and payers' years (from 2019) of the rows
    // that fail, as far as their dates can be read.
    void findFailedPeriods();

    QUndoStack* undo_;
    std::set<std::pair<int, int>> failedMonths_;              // year, month
    std::set<std::pair<int, std::string>> failedPayerYears_;  // year, payer
    std::vector<InputRow> rows_;
    std::vector<RowState> states_;
    HistoryOptions options_;
    HistoryTotals totals_;
};

}  // namespace vesmira
