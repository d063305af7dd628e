// The wage history window with a pasted history of 10,000 rows: the paste,
// computed and painted, against a plain QStandardItemModel table that only
// shows the same texts, and one cell edited in the full table (one calendar
// year computed again). The aim: the paste within 200 ms, an edit far below.
//
//   cmake -S . -B build/rel -DCMAKE_BUILD_TYPE=Release -DVESMIRA_BENCH=ON -DVESMIRA_TESTS=OFF
//   cmake --build build/rel -j2 --target history_window_bench
//   QT_QPA_PLATFORM=offscreen build/rel/bench/history_window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QStandardItemModel>
#include <QTableView>
#include <QUndoStack>
#include <cstdio>
#include <map>
#include <string>

#include "history_window/history_table_model.h"
#include "history_window/history_table_view.h"
#include "history_window/history_window.h"

namespace {

constexpr int kRows = 10'000;

// Monthly wages from 1994 on, a year-end bonus each December, as a
// spreadsheet copies them.
const QString& pastedHistory() {
    static const QString text = [] {
        QString rows;
        for (int i = 0; i < kRows; ++i) {
            const int year = 1994 + (i / 12) % 37;
            const int month = i % 12 + 1;
            const bool bonus = month == 12 && i % 24 == 11;
            rows += QStringLiteral("%1-%2-20\t%3\t%4\t%5\t%6\n")
                        .arg(year)
                        .arg(month, 2, 10, QLatin1Char('0'))
                        .arg(bonus ? QStringLiteral("年终奖") : QStringLiteral("工资"))
                        .arg(3000 + (i * 37) % 40000)
                        .arg((i * 13) % 900)
                        .arg((i * 7) % 500);
        }
        return rows;
    }();
    return text;
}

void pasteHistory(benchmark::State& state) {
    vesmira::HistoryWindow window(vesmira::SettingsFile(QStringLiteral("/nonexistent/vesmira.ini")),
                                  QGuiApplication::clipboard(), nullptr);
    window.show();
    QGuiApplication::clipboard()->setText(pastedHistory());
    for (auto _ : state) {
        window.table()->setCurrentIndex(window.model().index(0, 0));
        window.table()->paste();
        window.repaint();
        state.PauseTiming();
        window.undoStack().undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    window.undoStack().clear();
}

// The peer: the same texts in a table that computes nothing.
void plainTable(benchmark::State& state) {
    QTableView view;
    view.show();
    const QStringList lines = pastedHistory().split(u'\n', Qt::SkipEmptyParts);
    for (auto _ : state) {
        QStandardItemModel model(0, 17);
        for (const QString& line : lines) {
            QList<QStandardItem*> items;
            for (const QString& field : line.split(u'\t')) items << new QStandardItem(field);
            model.appendRow(items);
        }
        view.setModel(&model);
        view.repaint();
        state.PauseTiming();
        view.setModel(nullptr);
        state.ResumeTiming();
    }
}

void editOneCell(benchmark::State& state) {
    vesmira::HistoryWindow window(vesmira::SettingsFile(QStringLiteral("/nonexistent/vesmira.ini")),
                                  QGuiApplication::clipboard(), nullptr);
    window.show();
    QGuiApplication::clipboard()->setText(pastedHistory());
    window.table()->paste();
    QCoreApplication::processEvents();
    int amount = 5000;
    for (auto _ : state) {
        const QModelIndex cell = window.model().index(kRows / 2, vesmira::kAmountColumn);
        window.model().setData(cell, QString::number(++amount));
        window.repaint();
    }
    window.undoStack().clear();
}

BENCHMARK(pasteHistory)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(plainTable)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(editOneCell)->Unit(benchmark::kMillisecond)->Iterations(50);

// Keeps each benchmark's real time per iteration for the ratio.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> milliseconds;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double paste = reporter.milliseconds["pasteHistory/iterations:5"];
    const double plain = reporter.milliseconds["plainTable/iterations:5"];
    const double edit = reporter.milliseconds["editOneCell/iterations:50"];
    std::printf(
        "paste of %d rows: %.1f ms (aim: at most 200 ms), %.2f times the plain table; one edit: %.2f ms\n",
        kRows, paste, plain > 0 ? paste / plain : 0.0, edit);
    benchmark::Shutdown();
    return 0;
}
