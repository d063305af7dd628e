#pragma once

#include <QChartView>
#include <vector>

#include "history/history_columns.h"

class QBarSeries;
class QBarSet;
class QBarCategoryAxis;
class QValueAxis;

namespace vesmira {

// The wage history per calendar year: tax due, withheld, withheld short and
// late fee as grouped bars, so that a long history shows where the
// shortfalls are. Only the years the rows hold have a group; a bar under
// the pointer says its year, series and sum.
class HistoryChart : public QChartView {
    Q_OBJECT

public:
    explicit HistoryChart(QWidget* parent);

    void showYears(const std::vector<YearTotals>& years);

    // The years shown and the bars' values, in yuan, series by series.
    QStringList years() const;
    std::vector<std::vector<double>> values() const;
    QStringList seriesNames() const;
    QBarSeries* series() const { return series_; }
    QBarCategoryAxis* yearAxis() const { return yearAxis_; }
    QValueAxis* moneyAxis() const { return moneyAxis_; }

private:
    // The tooltip of bar `index` of `set` while the pointer is on it.
    void showBar(bool hovered, int index, QBarSet* set);

    QBarSeries* series_;
    QBarCategoryAxis* yearAxis_;
    QValueAxis* moneyAxis_;
    std::vector<YearTotals> years_;  // what the bars show
};

}  // namespace vesmira
