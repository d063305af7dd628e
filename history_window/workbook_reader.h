#pragma once

// Excel workbooks (.xlsx) as the wage history reads them: the first sheet's
// cells as CSV lines, so that a workbook takes the one path a CSV file takes
// through the history's reader (its header line, its unread lines, its
// limits).

#include <QByteArray>
#include <QString>

namespace vesmira {

struct SheetCsv {
    QByteArray csv;  // one line per sheet row, each ended by CR LF
    QString error;   // why the workbook could not be read; empty when it was
};

// The first sheet of the workbook whose file holds `zip`, as CSV in UTF-8:
// each cell as the sheet shows its value (texts, shared or inline, rich
// text as its plain text; a number as plain decimal text to Excel's 15
// digits; a number under a date format as yyyy-mm-dd, or yyyy-mm under a
// format without a day; TRUE and FALSE; an error such as #N/A as written),
// missing cells empty and empty rows as blank lines. At most `largest` bytes
// are unpacked from the archive and written as CSV. An archive that is
// encrypted, damaged or not a workbook, and a part that is not well-formed
// XML, is refused with the name of what failed.
[[nodiscard]] SheetCsv firstSheetCsv(const QByteArray& zip, qint64 largest);

}  // namespace vesmira
