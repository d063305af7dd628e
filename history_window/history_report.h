#pragma once

// The wage history as one report to print or save as PDF.

#include <QString>
#include <QStringList>

namespace vesmira {

class HistoryTableModel;

// The report as HTML for a QTextDocument: the settle day and the options
// chosen (`options`, their captions), each calendar year's subtotals, every
// row with every column, its year lines and the totals, the rows that cannot
// be computed and why, and the documents of the rules applied.
QString historyReportHtml(const HistoryTableModel& model, const QStringList& options);

// Each calendar year's tax due, withheld, still to pay (or refund) and late
// fee: a row of texts a year, "合计" last.
std::vector<QStringList> yearSubtotals(const HistoryTableModel& model);

// The captions of yearSubtotals' fields.
QStringList yearSubtotalCaptions();

}  // namespace vesmira
