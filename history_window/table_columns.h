#pragma once

// The columns of the wage history table: the input fields of a row as typed,
// then the history's figures for it, from its rule on, as the core's column
// table describes them.

#include <QString>
#include <QStringList>
#include <Qt>

#include "history/history_columns.h"

namespace vesmira {

enum HistoryTableColumn : int {
    kPaidColumn,
    kKindColumn,
    kAmountColumn,
    kDeductionsColumn,
    kWithheldColumn,
    kBasicColumn,
    kPayerColumn,
    kRemittedColumn,
    kInputColumns,  // the first computed column: the rule applied
};

static_assert(kInputColumns == static_cast<int>(kInputFields.size()));

inline constexpr int kComputedColumns = static_cast<int>(kOutputColumnCount - kFirstFigureColumn);
inline constexpr int kHistoryColumns = kInputColumns + kComputedColumns;

// The output column a computed table column shows.
constexpr HistoryColumn outputColumn(int column) {
    return static_cast<HistoryColumn>(static_cast<std::size_t>(column - kInputColumns) + kFirstFigureColumn);
}

// The caption of a table column.
QString columnCaption(int column);

// The captions of every output column, as the export's and the copy's
// header line gives them.
QStringList outputCaptions();

// Where a table column's texts stand: dates and kinds left, sums right.
Qt::Alignment columnAlignment(int column);

}  // namespace vesmira
