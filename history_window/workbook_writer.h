#pragma once

// The rows of a wage history as an Excel workbook (.xlsx), written by
// libxlsxwriter.

#include <QByteArray>
#include <QString>

#include "history_window/history_file.h"

namespace vesmira {

struct WorkbookBytes {
    QByteArray bytes;  // the workbook's file
    QString error;     // why it could not be made; empty when it was
};

// The rows that are not blank on one sheet, under the header line's fields
// as `shape` keeps them (none when it has none): a date the history reads
// as a real date (yyyy-mm-dd; a month alone yyyy-mm), an amount written as
// a plain number as a number shown with two decimals, anything else as the
// text typed (a sum such as 500+300, and every field of a row that could not
// be read), so that nothing typed is lost.
[[nodiscard]] WorkbookBytes historyWorkbook(const HistoryTableModel& model, const CsvShape& shape);

}  // namespace vesmira
