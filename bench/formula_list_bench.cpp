// Opening the formula converter's drop-down list when calc.ini holds one line
// of 10 MB: with the list's own model, which shows a long item cut, and with
// a plain string list model, which hands the whole item to the list view.
// Run on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen build/rel/bench/formula_list_bench

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QStringListModel>

#include "pages/other/formula_page.h"
#include "platform/formula_list_file.h"

namespace {

const QString& longLine() {
    static const QString line = QStringLiteral("A*2=") + QString(10 * 1024 * 1024, u'x');
    return line;
}

void openAndClose(benchmark::State& state, vesmira::FormulaPage& page) {
    QComboBox* combo = page.Combogs;
    for (auto _ : state) {
        combo->showPopup();
        QApplication::processEvents();
        benchmark::DoNotOptimize(combo->view()->isVisible());
        combo->hidePopup();
        QApplication::processEvents();
    }
}

void BM_OpenList(benchmark::State& state) {
    vesmira::FormulaPage page(nullptr);
    page.setFormulaList(vesmira::formulaListText(longLine().toStdString()));
    page.show();
    openAndClose(state, page);
}
BENCHMARK(BM_OpenList)->Unit(benchmark::kMillisecond);

void BM_OpenListPlainModel(benchmark::State& state) {
    vesmira::FormulaPage page(nullptr);
    page.Combogs->setModel(new QStringListModel({longLine()}, page.Combogs));
    page.show();
    openAndClose(state, page);
}
BENCHMARK(BM_OpenListPlainModel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
