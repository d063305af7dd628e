#pragma once

#include <QChartView>
#include <vector>

#include "history/history_columns.h"

class QBarSeries;
class QBarCategoryAxis;
class QValueAxis;

namespace vesmira {

// The wage history per calendar year: tax due, withheld and late fee as
// grouped bars, so that a long history shows where the shortfalls are.
class HistoryChart : public QChartView {
    Q_OBJECT

public:
    explicit HistoryChart(QWidget* parent);

    void showYears(const std::vector<YearTotals>& years);

    // The years shown and the bars' values, in yuan, series by series.
    QStringList years() const;
    std::vector<std::vector<double>> values() const;

private:
    QBarSeries* series_;
    QBarCategoryAxis* yearAxis_;
    QValueAxis* moneyAxis_;
};

}  // namespace vesmira
