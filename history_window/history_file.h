#pragma once

// The wage history's files: the rows as CSV, which `vesmira-calc history
// --csv` reads (UTF-8 with a BOM, so that spreadsheets in China open it;
// GBK is read too), and the computed table as CSV.

#include <QByteArray>
#include <QString>
#include <vector>

#include "history_window/history_table_model.h"

namespace vesmira {

// The largest file opened: a payroll of a lifetime is a few megabytes.
inline constexpr qint64 kLargestHistoryFile = 64 * 1024 * 1024;

struct HistoryFileReading {
    std::vector<InputRow> rows;
    QString error;                 // why the file could not be read; empty when it was
    std::vector<int> extraFields;  // the lines whose fields beyond the sixth were left out
};

// The rows of a CSV file as the history's reader reads them, a header line
// skipped. A line that cannot be read as fields is kept whole in the date
// column with the reader's reason, so that the table marks it instead of
// losing it.
HistoryFileReading readHistoryFile(const QString& path);

// The rows that are not blank as CSV, with a BOM and a header line.
QByteArray historyCsv(const HistoryTableModel& model);

// The computed table as CSV, with a BOM and a header line: the fields of
// `vesmira-calc history`, a row that cannot be computed with its date, kind
// and amount as typed, and the totals last.
QByteArray computedCsv(const HistoryTableModel& model);

// Writes `bytes` to `path` in one step (QSaveFile): the old file stays
// whole when writing fails. Returns why it failed, or empty.
QString writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace vesmira
