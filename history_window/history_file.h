#pragma once

// The wage history's files: the rows as CSV, which `vesmira-calc history
// --csv` reads (UTF-8 with a BOM, so that spreadsheets in China open it;
// GBK is read too), or as an Excel workbook (.xlsx), read through the same
// reader; and the computed table as CSV.

#include <QByteArray>
#include <QString>
#include <vector>

#include "history_window/history_table_model.h"

namespace vesmira {

// The largest file opened: a payroll of a lifetime is a few megabytes.
inline constexpr qint64 kLargestHistoryFile = 64 * 1024 * 1024;

// How a file of rows is written: as it was read, so that saving it again
// changes only the rows edited, in its encoding, with its line ends and its
// header line. A new file is UTF-8 with a BOM, CR LF and the captions.
struct CsvShape {
    bool bom = true;
    bool gbk = false;
    // The kept lines and header are GBK, as the file was read; written as
    // UTF-8 when `gbk` is not.
    bool linesGbk = false;
    QByteArray lineEnd = "\r\n";
    QByteArray header;      // the first line as it stood; none when empty
    bool workbook = false;  // read from an Excel workbook, and saved as one
};

CsvShape newCsvShape();

// The fields as one CSV line in UTF-8, without its line end: a field quoted
// when it holds a comma, a quote or a line end (RFC 4180).
QByteArray csvLine(const QStringList& fields);

// Whether `path` names an Excel workbook: its suffix is .xlsx.
bool isWorkbookName(const QString& path);

// The file kinds the file dialogs offer.
enum class FileKind { Csv, Workbook, Any };

// The name a file is saved under: a name typed without a suffix takes the
// suffix of the kind chosen in the dialog.
QString nameToSave(const QString& typed, FileKind chosen);

struct HistoryFileReading {
    std::vector<InputRow> rows;
    CsvShape shape;
    QString error;                 // why the file could not be read; empty when it was
    std::vector<int> extraFields;  // the lines with fields beyond the input columns
    QString header;                // the first field of a first line taken as a header
};

// The rows of a CSV file, or of the first sheet of a workbook (by its
// suffix or its zip signature) taken as CSV, as the history's reader reads
// them, its header line and blank lines left out. A line that cannot be
// read as fields is kept whole in the date column with the reader's reason,
// and a line with a field longer than kLongestCell with its start, so that
// the table marks it instead of losing it; every row keeps its line as it
// stood.
HistoryFileReading readHistoryFile(const QString& path);

// The rows that are not blank as `shape` writes them: a row not edited since
// it was read as its line was, any other from its cells and the fields
// beyond them.
QByteArray historyCsv(const HistoryTableModel& model, const CsvShape& shape);

// The computed table as CSV, with a BOM and a header line: the fields of
// `vesmira-calc history` (its year lines too), a row that cannot be computed
// with its date, kind and amount as typed, and the totals last.
QByteArray computedCsv(const HistoryTableModel& model);

// Writes `bytes` to `path` in one step (QSaveFile): the old file stays
// whole when writing fails. Returns why it failed (the system's reason, such
// as "No space left on device"), or empty.
QString writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace vesmira
