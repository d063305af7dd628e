#include "history_window/history_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>
#include <algorithm>

#include "common/widgets/qt_text.h"

namespace vesmira {

namespace {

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
    moneyAxis_->setLabelFormat(QStringLiteral("%.0f"));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins({4, 4, 4, 4});
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::NoFocus);  // a picture: Tab goes from the options to the table and back
    showYears({});
}

void HistoryChart::showYears(const std::vector<YearTotals>& years) {
    series_->clear();
    const HistoryColumn shown[] = {HistoryColumn::Due, HistoryColumn::Withheld, HistoryColumn::Fee};
    std::array<QBarSet*, std::size(shown)> sets{};
    for (std::size_t i = 0; i < sets.size(); ++i)
        sets[i] = new QBarSet(qtText(kOutputColumns[static_cast<std::size_t>(shown[i])].caption));
    QStringList categories;
    double highest = 0;
    for (const YearTotals& year : years) {
        categories << QString::number(year.year);
        for (std::size_t i = 0; i < sets.size(); ++i) {
            const double value = yuan(year.totals.of(shown[i]));
            *sets[i] << value;
            highest = std::max(highest, value);
        }
    }
    for (QBarSet* set : sets) series_->append(set);
    // setCategories keeps the old years when given none.
    yearAxis_->clear();
    yearAxis_->append(categories);
    moneyAxis_->setRange(0, highest > 0 ? highest * 1.05 : 100);
    moneyAxis_->applyNiceNumbers();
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

}  // namespace vesmira
