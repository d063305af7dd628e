#include "history_window/history_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QSignalSpy>
#include <QSplitter>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <vector>

#include "history_window/history_window.h"
#include "tests/gui/history_fixture.h"

namespace vesmira {
namespace {

// Wages in 2008 (after the deduction rose to 2,000 on 1 March), in 2010 with
// 200 withheld, and in January 2019 with 7,000 withheld: no rows in the
// years between.
constexpr char kThreeYears[] =
    "2008-03-31,工资,3000\n"
    "2010-05-31,工资,5000,0,200\n"
    "2019-01-31,工资,100000,6500,7000\n";

class HistoryChartTest : public HistoryWindowFixture {
protected:
    void SetUp() override {
        HistoryWindowFixture::SetUp();
        const QString path = folder.filePath(QStringLiteral("history.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(kThreeYears), qint64(sizeof kThreeYears - 1));
        file.close();
        ASSERT_TRUE(history->openFile(path));
        chart = history->chart();
        // Room for every axis label: the window large, the chart most of its row.
        history->resize(1200, 800);
        if (auto* row = qobject_cast<QSplitter*>(chart->parentWidget())) {
            QList<int> sizes(row->count(), 100);
            sizes[row->indexOf(chart)] = 900;
            row->setSizes(sizes);
        }
        QCoreApplication::processEvents();
    }

    // The middle of bar `index` of set `set` in the view: the set's bars,
    // drawn in its colour, from the first year to the last.
    QPoint barMiddle(int set, int index) {
        const QColor colour = chart->series()->barSets()[set]->color();
        std::vector<QRectF> bars;
        for (QGraphicsItem* item : chart->scene()->items()) {
            auto* bar = dynamic_cast<QGraphicsRectItem*>(item);
            if (bar && bar->brush().color() == colour && !bar->rect().isEmpty())
                bars.push_back(bar->sceneBoundingRect());
        }
        std::ranges::sort(bars, {}, [](const QRectF& bar) { return bar.left(); });
        EXPECT_GT(bars.size(), std::size_t(index));
        return bars.size() > std::size_t(index) ? chart->mapFromScene(bars[std::size_t(index)].center())
                                                : QPoint();
    }

    HistoryChart* chart = nullptr;
};

TEST_F(HistoryChartTest, ShowsTheYearsOfTheRowsWithTheirSums) {
    // Only the years the rows hold, without the empty years between them.
    EXPECT_EQ(chart->years(), (QStringList{"2008", "2010", "2019"}));
    EXPECT_EQ(chart->seriesNames(), (QStringList{"应纳税额", "已扣缴", "少扣", "滞纳金"}));
    // 2008: 1,000 over the 2,000 deduction at 10 % less 25; 2010: 3,000 over
    // it at 15 % less 125, 125 short of the 325; 2019: 88,500 at 10 % less
    // 2,520, 670 withheld too much, so none short. Without a settle day no fee.
    EXPECT_EQ(chart->values(),
              (std::vector<std::vector<double>>{{75, 325, 6330}, {0, 200, 7000}, {75, 125, 0}, {0, 0, 0}}));
}

TEST_F(HistoryChartTest, AxesSayYearAndYuanWithThousandsGrouped) {
    EXPECT_EQ(chart->yearAxis()->titleText(), QStringLiteral("年度"));
    EXPECT_EQ(chart->moneyAxis()->titleText(), QStringLiteral("金额（元）"));
    // The money axis up to 7,000 and more: its labels of thousands grouped.
    QStringList labels;
    for (QGraphicsItem* item : chart->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) labels << text->toPlainText();
    EXPECT_TRUE(labels.contains(QStringLiteral("2,000"))) << labels.join(u' ').toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("2000"))) << labels.join(u' ').toStdString();
}

TEST_F(HistoryChartTest, BarUnderThePointerSaysYearSeriesAndSum) {
    // State: the chart with its three years.
    QSignalSpy hovered(chart->series(), &QBarSeries::hovered);

    // Action: the pointer onto 2019's bar of the tax due.
    QTest::mouseMove(chart->viewport(), barMiddle(0, 2));

    // Expectation: the series says the bar, and its tooltip its year, series and sum.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible(); }, 2000));
    ASSERT_FALSE(hovered.isEmpty());
    EXPECT_TRUE(hovered.last().at(0).toBool());
    EXPECT_EQ(hovered.last().at(1).toInt(), 2);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("2019年 应纳税额：6,330.00 元"));
}

}  // namespace
}  // namespace vesmira
