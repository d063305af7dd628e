// Opening the formula converter's drop-down list when calc.ini holds one line
// of 10 MB: with the list's own model, which shows a long item cut, and with
// a plain string list model, which hands the whole item to the list view.
// Then the first opening of a list of 100,000 items, which finds the widest
// item for the list's width, against the same list in a plain string list
// model, which opens as wide as the box.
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

QStringList hundredThousandItems() {
    QStringList items;
    for (int i = 0; i < 100000; ++i) items << QStringLiteral("A*1.%1=不含税价换算含税价（增值税%1%）").arg(i);
    return items;
}

void firstOpening(benchmark::State& state, bool plainModel) {
    const QStringList items = hundredThousandItems();
    const std::string text = items.join(u'\n').toStdString();
    for (auto _ : state) {
        state.PauseTiming();
        vesmira::FormulaPage page(nullptr);
        if (plainModel)
            page.Combogs->setModel(new QStringListModel(items, page.Combogs));
        else
            page.setFormulaList(vesmira::formulaListText(text));
        page.show();
        QApplication::processEvents();
        state.ResumeTiming();
        page.Combogs->showPopup();
        QApplication::processEvents();
        page.Combogs->hidePopup();
    }
}

void BM_FirstOpenHundredThousand(benchmark::State& state) { firstOpening(state, false); }
BENCHMARK(BM_FirstOpenHundredThousand)->Unit(benchmark::kMillisecond);

void BM_FirstOpenHundredThousandPlainModel(benchmark::State& state) { firstOpening(state, true); }
BENCHMARK(BM_FirstOpenHundredThousandPlainModel)->Unit(benchmark::kMillisecond);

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
