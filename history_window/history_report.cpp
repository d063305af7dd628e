#include "history_window/history_report.h"

#include <QDate>

#include "common/widgets/qt_text.h"
#include "history/history_columns.h"
#include "history/money.h"
#include "history_window/history_table_model.h"

namespace vesmira {

namespace {

constexpr HistoryColumn kSubtotalled[] = {HistoryColumn::Due, HistoryColumn::Withheld,
                                          HistoryColumn::Difference, HistoryColumn::Fee};

QString captionOf(HistoryColumn column) {
    return qtText(kOutputColumns[static_cast<std::size_t>(column)].caption);
}

QStringList subtotalFields(const QString& first, const HistoryTotals& totals, bool settled) {
    QStringList fields{first};
    for (const HistoryColumn column : kSubtotalled)
        fields << (column == HistoryColumn::Fee && !settled ? QString()
                                                            : qtText(moneyText(totals.of(column))));
    return fields;
}

// A table of plain texts, the first line as its header.
QString htmlTable(const QStringList& header, const std::vector<QStringList>& lines) {
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>");
    for (const QString& caption : header) html += QStringLiteral("<th>%1</th>").arg(caption.toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (const QStringList& line : lines) {
        html += QStringLiteral("<tr>");
        for (const QString& field : line) html += QStringLiteral("<td>%1</td>").arg(field.toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

}  // namespace

QStringList yearSubtotalCaptions() {
    QStringList captions{QStringLiteral("年度")};
    for (const HistoryColumn column : kSubtotalled) captions << captionOf(column);
    return captions;
}

std::vector<QStringList> yearSubtotals(const HistoryTableModel& model) {
    const bool settled = model.options().settle.has_value();
    std::vector<QStringList> lines;
    for (const YearTotals& year : model.yearTotals())
        lines.push_back(subtotalFields(QString::number(year.year), year.totals, settled));
    lines.push_back(subtotalFields(qtText(kTotalsCaption), model.totals(), settled));
    return lines;
}

QString historyReportHtml(const HistoryTableModel& model, const QStringList& options) {
    const HistoryOptions& chosen = model.options();
    QString html = QStringLiteral("<html><body><h2>历年工资补税计算</h2><p>");
    html += chosen.settle ? QStringLiteral("补缴日期：%1").arg(qtText(isoDateText(*chosen.settle)))
                          : QStringLiteral("未设补缴日期：不计滞纳金");
    if (chosen.demand)
        html += QStringLiteral("<br>责令限期缴纳日期：%1").arg(qtText(isoDateText(*chosen.demand)));
    html += QStringLiteral("<br>选项：%1")
                .arg(options.isEmpty() ? QStringLiteral("无")
                                       : options.join(QStringLiteral("、")).toHtmlEscaped());
    html += QStringLiteral("<br>制表日期：%1</p>").arg(QDate::currentDate().toString(Qt::ISODate));

    html += QStringLiteral("<h3>补税明细（各年小计）</h3>") +
            htmlTable(yearSubtotalCaptions(), yearSubtotals(model));

    std::vector<QStringList> lines;
    for (const QString& line : model.historyText().split(u'\n'))
        if (!line.isEmpty()) lines.push_back(line.split(u'\t'));
    html += QStringLiteral("<h3>各行计算结果</h3>") + htmlTable(outputCaptions(), lines);

    if (const std::vector<int> failing = model.failingRows(); !failing.empty()) {
        html += QStringLiteral("<h3>无法计算的行</h3><ul>");
        for (const int row : failing)
            html +=
                QStringLiteral("<li>第 %1 行：%2</li>").arg(row + 1).arg(model.problem(row).toHtmlEscaped());
        html += QStringLiteral("</ul>");
    }

    html += QStringLiteral("<h3>依据</h3><ul>");
    for (const CitedDocument& cited : model.documentsUsed())
        html += QStringLiteral("<li>%1：%2</li>")
                    .arg(qtText(cited.what).toHtmlEscaped(), qtText(cited.document).toHtmlEscaped());
    return html + QStringLiteral("</ul></body></html>");
}

}  // namespace vesmira
