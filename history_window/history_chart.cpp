#include "history_window/history_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCursor>
#include <QLocale>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <string_view>

#include "common/widgets/qt_text.h"
#include "history/row_explanation.h"

namespace vesmira {

namespace {

// A bar set of the chart: its caption and the sum of a year it shows.
struct ChartSeries {
    std::string_view caption;
    Fen (*sum)(const YearTotals& year);
};

std::string_view columnCaption(HistoryColumn column) {
    return kOutputColumns[static_cast<std::size_t>(column)].caption;
}

// Withheld short sits between what was withheld and the fee it costs.
const std::array<ChartSeries, 4>& chartSeries() {
    static const std::array<ChartSeries, 4> series{{
        {columnCaption(HistoryColumn::Due),
         [](const YearTotals& y) { return y.totals.of(HistoryColumn::Due); }},
        {columnCaption(HistoryColumn::Withheld),
         [](const YearTotals& y) { return y.totals.of(HistoryColumn::Withheld); }},
        {"少扣", [](const YearTotals& y) { return y.shortfall(); }},
        {columnCaption(HistoryColumn::Fee),
         [](const YearTotals& y) { return y.totals.of(HistoryColumn::Fee); }},
    }};
    return series;
}

double yuan(Fen fen) { return static_cast<double>(fen) / 100.0; }

}  // namespace

// The view built on its chart: a chart set later would leave the view's own
// first chart behind, owned by nobody.
HistoryChart::HistoryChart(QWidget* parent)
    : QChartView(new QChart, parent),
      series_(new QBarSeries),
      yearAxis_(new QBarCategoryAxis),
      moneyAxis_(new QValueAxis) {
    QChart* chart = this->chart();
    chart->addSeries(series_);
    chart->addAxis(yearAxis_, Qt::AlignBottom);
    chart->addAxis(moneyAxis_, Qt::AlignLeft);
    series_->attachAxis(yearAxis_);
    series_->attachAxis(moneyAxis_);
    yearAxis_->setTitleText(qtText(kYearCaption));
    moneyAxis_->setTitleText(QStringLiteral("金额（元）"));
    // Whole yuan with the thousands grouped, as Chinese money is written.
    chart->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    chart->setLocalizeNumbers(true);
    moneyAxis_->setLabelFormat(QStringLiteral("%.0f"));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins({4, 4, 4, 4});
    connect(series_, &QBarSeries::hovered, this, &HistoryChart::showBar);
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::NoFocus);  // a picture: Tab goes from the options to the table and back
    showYears({});
}

void HistoryChart::showYears(const std::vector<YearTotals>& years) {
    years_ = years;
    series_->clear();
    QStringList categories;
    for (const YearTotals& year : years) categories << QString::number(year.year);
    double highest = 0;
    for (const ChartSeries& shown : chartSeries()) {
        auto* set = new QBarSet(qtText(shown.caption));
        for (const YearTotals& year : years) {
            const double value = yuan(shown.sum(year));
            *set << value;
            highest = std::max(highest, value);
        }
        series_->append(set);
    }
    // setCategories keeps the old years when given none.
    yearAxis_->clear();
    yearAxis_->append(categories);
    moneyAxis_->setRange(0, highest > 0 ? highest * 1.05 : 100);
    moneyAxis_->applyNiceNumbers();
}

void HistoryChart::showBar(bool hovered, int index, QBarSet* set) {
    const int series = static_cast<int>(series_->barSets().indexOf(set));
    if (!hovered || series < 0 || index < 0 || static_cast<std::size_t>(index) >= years_.size()) {
        QToolTip::hideText();
        return;
    }
    const YearTotals& year = years_[static_cast<std::size_t>(index)];
    const Fen sum = chartSeries()[static_cast<std::size_t>(series)].sum(year);
    QToolTip::showText(
        QCursor::pos(),
        QStringLiteral("%1年 %2：%3 元").arg(year.year).arg(set->label(), qtText(groupedMoney(sum))), this);
}

QStringList HistoryChart::years() const { return yearAxis_->categories(); }

std::vector<std::vector<double>> HistoryChart::values() const {
    std::vector<std::vector<double>> all;
    for (const QBarSet* set : series_->barSets()) {
        std::vector<double>& values = all.emplace_back();
        for (int i = 0; i < set->count(); ++i) values.push_back(set->at(i));
    }
    return all;
}

QStringList HistoryChart::seriesNames() const {
    QStringList names;
    for (const QBarSet* set : series_->barSets()) names << set->label();
    return names;
}

}  // namespace vesmira
