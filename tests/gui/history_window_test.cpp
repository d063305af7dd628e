#include "history_window/history_window.h"

#include <sys/stat.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>
#include <QUndoStack>

#include "common/widgets/date_box.h"
#include "history_window/annual_pane.h"
#include "history_window/frozen_columns.h"
#include "history_window/history_chart.h"
#include "history_window/history_table_model.h"
#include "history_window/history_table_view.h"
#include "history_window/history_totals_row.h"
#include "history_window/history_year_lines.h"
#include "tests/gui/history_fixture.h"

namespace vesmira {
namespace {

constexpr int kRuleColumn = kInputColumns;
constexpr int kDeductionColumn = kInputColumns + 1;
constexpr int kDueColumn = kInputColumns + 5;
constexpr int kDeadlineColumn = kInputColumns + 8;
constexpr int kDaysColumn = kInputColumns + 9;
constexpr int kFeeColumn = kInputColumns + 10;
constexpr int kOwesColumn = kInputColumns + 12;
constexpr int kFeeFromColumn = kInputColumns + 13;

// Monthly 30,000 with 4,500 of social insurance and 2,000 of special
// deductions, January to March 2019, under a spreadsheet's header line.
const QString k2019Example = QStringLiteral(
    "支付日期\t类型\t收入额\t扣除额\r\n"
    "2019-01-31\t工资\t30000\t6500\r\n"
    "2019-02-28\t工资\t30000\t6500\r\n"
    "2019-03-31\t工资\t30000\t6500\r\n");

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class HistoryWindowTest : public HistoryWindowFixture {
protected:
    HistoryTableView* table() { return history->table(); }
    QString cell(int row, int column) { return model().index(row, column).data().toString(); }

    // Makes cell (row, column) the current and only selected one, as a
    // click does.
    void select(int row, int column) {
        table()->setFocus();
        table()->selectionModel()->setCurrentIndex(model().index(row, column),
                                                   QItemSelectionModel::ClearAndSelect);
    }

    // Rows through the clipboard and Ctrl+V at cell (row, column).
    void paste(const QString& text, int row = 0, int column = kPaidColumn) {
        QGuiApplication::clipboard()->setText(text);
        select(row, column);
        shortcut(Qt::Key_V, Qt::ControlModifier);
    }

    // A key the table handles itself (F2, the arrows).
    void key(int key) { QTest::keyClick(table(), static_cast<Qt::Key>(key)); }

    // Enter in an open editor; the table takes its text once the event
    // loop has run.
    void commit(QWidget* editor) {
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // A key of the window's actions, pressed while the table has the focus;
    // the window delivers it to the shortcut.
    void shortcut(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_TRUE(table()->hasFocus());
        QTest::keyClick(history, static_cast<Qt::Key>(key), modifiers);
    }

    QStringList column(int column) {
        QStringList texts;
        for (int row = 0; row < model().rows(); ++row) texts << cell(row, column);
        return texts;
    }
};

// The window is built at its first opening, never at start-up.
TEST_F(WindowTest, HistoryWindowIsNotBuiltAtStartUp) {
    EXPECT_EQ(window->historyWindow(), nullptr);
    EXPECT_TRUE(window->findChildren<HistoryWindow*>().isEmpty());
}

TEST_F(HistoryWindowTest, MenuEntryAfterASeparatorOpensOneWindow) {
    // State: the history window opened once from the menu.
    QMenu* other = window->menuBar()->actions().value(1)->menu();
    ASSERT_NE(other, nullptr);
    const QList<QAction*> actions = other->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_TRUE(actions[4]->isSeparator());
    EXPECT_EQ(actions[5], window->mnhistory());
    EXPECT_EQ(window->mnhistory()->text(), QStringLiteral("&B.历年工资补税计算器..."));
    EXPECT_TRUE(window->mnhistory()->shortcut().isEmpty());
    EXPECT_TRUE(history->isWindow());
    EXPECT_FALSE(history->isModal());

    // Action: the window is closed; the menu opened and B pressed.
    expectNoMessageBox([&] { history->close(); });
    ASSERT_FALSE(history->isVisible());
    other->popup(window->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other));
    QTest::keyClick(other, Qt::Key_B);

    // Expectation: the same window, shown again.
    ASSERT_TRUE(QTest::qWaitFor([this] { return history->isVisible(); }));
    EXPECT_EQ(window->historyWindow(), history);
    EXPECT_TRUE(window->page(kWagesPageIndex)->isVisible());
}

TEST_F(HistoryWindowTest, Pasted2019ExampleGivesTheCumulativeTax) {
    paste(k2019Example);
    EXPECT_EQ(model().rows(), 3);
    EXPECT_EQ(column(kDueColumn), (QStringList{"555.00", "625.00", "1850.00"}));
    EXPECT_EQ(column(kDeductionColumn), (QStringList{"5000.00", "10000.00", "15000.00"}));
    EXPECT_EQ(history->totalsRow()->text(kDueColumn), QStringLiteral("3030.00"));
    EXPECT_EQ(history->totalsRow()->text(kDueColumn + 2), QStringLiteral("3030.00"));
    // Without a settle day the late-fee columns are empty.
    EXPECT_EQ(column(kDeadlineColumn), (QStringList{"", "", ""}));
    // The pasted block is selected; the chart shows the year.
    EXPECT_EQ(table()->selectionModel()->selectedIndexes().size(), 3 * 4);
    EXPECT_EQ(history->chart()->years(), QStringList{"2019"});
    EXPECT_EQ(history->chart()->values(), (std::vector<std::vector<double>>{{3030}, {0}, {3030}, {0}}));
}

TEST_F(HistoryWindowTest, Pasted2008HistoryChangesRulesOnMarchFirst) {
    paste(QStringLiteral("2008-02-29\t工资\t3000\n2008-03-01\t工资\t3000\n"));
    EXPECT_EQ(column(kRuleColumn), (QStringList{"2006-01-01", "2008-03-01"}));
    EXPECT_EQ(column(kDeductionColumn), (QStringList{"1600.00", "2000.00"}));
    EXPECT_EQ(column(kDueColumn), (QStringList{"115.00", "75.00"}));
    EXPECT_EQ(history->totalsRow()->text(kDueColumn), QStringLiteral("190.00"));
}

TEST_F(HistoryWindowTest, RowWithABadDateIsMarkedAndTheOthersCount) {
    paste(
        QStringLiteral("2019-01-31\t工资\t30000\t6500\n2019-02-30\t工资\t30000\t6500\n"
                       "2019-03-31\t工资\t30000\t6500\n"));
    const QString problem = QStringLiteral("支付日期“2019-02-30”无法识别：请写成 yyyy-mm-dd");
    EXPECT_EQ(model().problem(1), problem);
    EXPECT_EQ(
        QTextDocumentFragment::fromHtml(model().index(1, kAmountColumn).data(Qt::ToolTipRole).toString())
            .toPlainText(),
        problem);
    EXPECT_EQ(model().index(1, kPaidColumn).data(Qt::BackgroundRole).value<QBrush>(),
              QGuiApplication::palette().brush(QPalette::ToolTipBase));
    EXPECT_FALSE(model().index(0, kPaidColumn).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(history->statusLine()->text().contains(QStringLiteral("第 2 行：") + problem));
    // Nothing is guessed for the bad row; March counts three months from January.
    EXPECT_EQ(column(kDueColumn), (QStringList{"555.00", "", "405.00"}));
    EXPECT_EQ(history->totalsRow()->text(kDueColumn), QStringLiteral("960.00"));

    // The right date typed in the cell computes the row and the year again.
    select(1, kPaidColumn);
    key(Qt::Key_F2);
    auto* date = qobject_cast<QDateEdit*>(QApplication::focusWidget());
    ASSERT_NE(date, nullptr);
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("2019-02-28"));
    commit(date);
    EXPECT_EQ(cell(1, kPaidColumn), QStringLiteral("2019-02-28"));
    EXPECT_EQ(column(kDueColumn), (QStringList{"555.00", "625.00", "1850.00"}));
    EXPECT_EQ(history->statusLine()->text(), QStringLiteral("共 3 行"));
}

TEST_F(HistoryWindowTest, UndoAndRedoAPaste) {
    paste(QStringLiteral("2008-03-01\t工资\t3000\n"));
    paste(k2019Example, 1);
    ASSERT_EQ(model().rows(), 4);
    ASSERT_TRUE(history->isWindowModified());

    shortcut(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model().rows(), 1);
    EXPECT_EQ(history->totalsRow()->text(kDueColumn), QStringLiteral("75.00"));
    EXPECT_EQ(history->chart()->years(), QStringList{"2008"});

    shortcut(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(column(kDueColumn), (QStringList{"75.00", "555.00", "625.00", "1850.00"}));

    shortcut(Qt::Key_Z, Qt::ControlModifier);
    shortcut(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model().rows(), 0);
    EXPECT_FALSE(history->isWindowModified());
}

TEST_F(HistoryWindowTest, DeleteClearsCellsAndRowsGoInAndOut) {
    paste(k2019Example);
    // Delete on the amount of February: the row fails and is marked.
    select(1, kAmountColumn);
    shortcut(Qt::Key_Delete);
    EXPECT_EQ(cell(1, kAmountColumn), QString());
    EXPECT_FALSE(model().problem(1).isEmpty());

    shortcut(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(column(kDueColumn), (QStringList{"555.00", "625.00", "1850.00"}));

    // Ctrl++ inserts an empty row above February; Ctrl+- removes it.
    select(1, kPaidColumn);
    shortcut(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(model().rows(), 4);
    EXPECT_EQ(cell(1, kPaidColumn), QString());
    EXPECT_TRUE(model().problem(1).isEmpty());  // a blank row is no failure
    EXPECT_EQ(cell(2, kDueColumn), QStringLiteral("625.00"));
    select(0, kPaidColumn);
    shortcut(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(column(kPaidColumn), (QStringList{"", "2019-02-28", "2019-03-31"}));
    // Without January, February still counts two months employed.
    EXPECT_EQ(cell(1, kDeductionColumn), QStringLiteral("10000.00"));

    shortcut(Qt::Key_Z, Qt::ControlModifier);
    shortcut(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(column(kPaidColumn), (QStringList{"2019-01-31", "2019-02-28", "2019-03-31"}));
}

TEST_F(HistoryWindowTest, EditorsOfDateAndKind) {
    paste(QStringLiteral("2019-01-31\twage\t30000\t6500\n"));
    // F2 on the kind opens the choice; the same kind keeps the text as typed.
    select(0, kKindColumn);
    key(Qt::Key_F2);
    auto* kind = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->currentText(), QStringLiteral("工资"));
    commit(kind);
    EXPECT_EQ(cell(0, kKindColumn), QStringLiteral("wage"));

    select(0, kKindColumn);
    key(Qt::Key_F2);
    kind = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(kind, nullptr);
    QTest::keyClick(kind, Qt::Key_Down);
    commit(kind);
    EXPECT_EQ(cell(0, kKindColumn), QStringLiteral("年终奖"));

    // The date editor on the row for new input starts at the row above's date.
    select(1, kPaidColumn);
    key(Qt::Key_F2);
    auto* date = qobject_cast<QDateEdit*>(QApplication::focusWidget());
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->date(), QDate(2019, 1, 31));
    QTest::keyClick(date, Qt::Key_Up);  // the year section: 2020
    commit(date);
    EXPECT_EQ(model().rows(), 2);
    EXPECT_EQ(cell(1, kPaidColumn), QStringLiteral("2020-01-31"));
    EXPECT_FALSE(model().problem(1).isEmpty());  // no kind and amount yet
}

TEST_F(HistoryWindowTest, SettleDateFillsTheLateFeeColumns) {
    paste(QStringLiteral("2019-01-31\t工资\t30000\t6500\t0\n"));
    history->settleDate()->setDate(QDate(2019, 3, 17));
    history->settleBox()->click();
    EXPECT_TRUE(history->settleDate()->isEnabled());
    // The 15th moved by the seven Spring Festival days, as working days.
    EXPECT_EQ(cell(0, kDeadlineColumn), QStringLiteral("2019-02-26"));
    // Not withheld: owed by the taxpayer, no late fee.
    EXPECT_EQ(cell(0, kFeeColumn), QStringLiteral("0.00"));
    EXPECT_EQ(cell(0, kOwesColumn), QStringLiteral("纳税人"));
    EXPECT_EQ(cell(0, kFeeFromColumn), QStringLiteral("无"));
    // No fee is owed, so no days late are shown.
    EXPECT_EQ(cell(0, kDaysColumn), QString());
    // The tax office's day for paying it: the fee from the day after,
    // 555 × 0.05 % × 15 days.
    history->demandDate()->setDate(QDate(2019, 3, 2));
    history->demandBox()->click();
    EXPECT_EQ(cell(0, kDaysColumn), QStringLiteral("15"));
    EXPECT_EQ(cell(0, kFeeColumn), QStringLiteral("4.16"));
    EXPECT_EQ(cell(0, kFeeFromColumn), QStringLiteral("限期"));
    history->demandBox()->click();
    // As some tax offices charged it: from the deadline, 555 × 0.05 % × 19 days.
    history->switchBox(&HistoryOptions::feeFromDeadline)->click();
    EXPECT_EQ(cell(0, kDaysColumn), QStringLiteral("19"));
    EXPECT_EQ(cell(0, kFeeColumn), QStringLiteral("5.27"));
    EXPECT_EQ(history->totalsRow()->text(kFeeColumn), QStringLiteral("5.27"));
    EXPECT_EQ(cell(0, kFeeFromColumn), QStringLiteral("到期"));

    history->switchBox(&HistoryOptions::foreigner)->click();
    EXPECT_EQ(cell(0, kDeductionColumn), QStringLiteral("5000.00"));  // no extra from 2018-10-01
    history->settleBox()->click();
    EXPECT_EQ(cell(0, kFeeColumn), QString());
}

TEST_F(HistoryWindowTest, CopyGivesSpreadsheetTextAndTheCommandsBytes) {
    paste(k2019Example);
    history->settleDate()->setDate(QDate(2020, 6, 30));
    history->settleBox()->click();

    // Ctrl+C on a block: TAB between cells, a line feed after each row.
    table()->setFocus();
    table()->selectionModel()->select(
        QItemSelection(model().index(0, kAmountColumn), model().index(1, kDeductionsColumn)),
        QItemSelectionModel::ClearAndSelect);
    shortcut(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("30000\t6500\n30000\t6500\n"));

    // The whole table: every column's caption, then the lines vesmira-calc
    // history prints for the same rows.
    QTest::mouseClick(history->copyTableButton(), Qt::LeftButton);
    QProcess calc;
    calc.start(QStringLiteral(VESMIRA_CALC),
               {QStringLiteral("history"), QStringLiteral("--settle"), QStringLiteral("2020-06-30")});
    calc.write(k2019Example.toUtf8());
    calc.closeWriteChannel();
    ASSERT_TRUE(calc.waitForFinished(30000));
    EXPECT_EQ(calc.exitCode(), 0);
    const QString copied = QGuiApplication::clipboard()->text();
    const qsizetype header = copied.indexOf(u'\n') + 1;
    EXPECT_EQ(copied.left(header).split(u'\t').size(), static_cast<qsizetype>(kOutputColumnCount));
    EXPECT_TRUE(copied.startsWith(QStringLiteral("支付日期\t类型\t收入额\t适用规则\t")));
    EXPECT_EQ(copied.mid(header).toUtf8(), calc.readAllStandardOutput());
}

// 补税明细: each year's subtotals, and the whole report as a PDF that states
// the settle day, the options and the documents.
TEST_F(HistoryWindowTest, SubtotalsAndTheReportAsPdf) {
    paste(
        QStringLiteral("2010-05-31\t工资\t10000\t0\t0\n2010-06-30\t工资\t10000\t0\t745\n"
                       "2019-01-31\t工资\t30000\t6500\t0\n"));
    history->settleDate()->setDate(QDate(2020, 6, 30));
    history->settleBox()->click();
    history->switchBox(&HistoryOptions::capFee)->click();
    QTest::keyClick(history, Qt::Key_M, Qt::AltModifier);
    ASSERT_EQ(history->tabs()->currentWidget(), history->subtotals());
    QTableWidget* subtotals = history->subtotals();
    const auto line = [subtotals](int row) {
        QStringList fields;
        for (int column = 0; column < subtotals->columnCount(); ++column)
            fields << subtotals->item(row, column)->text();
        return fields;
    };
    ASSERT_EQ(subtotals->rowCount(), 3);
    EXPECT_EQ(line(0), (QStringList{"2010", "2450.00", "745.00", "1705.00", "0.00"}));
    EXPECT_EQ(line(1), (QStringList{"2019", "555.00", "0.00", "555.00", "0.00"}));
    EXPECT_EQ(line(2), (QStringList{"合计", "3005.00", "745.00", "2260.00", "0.00"}));

    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    expectNoMessageBox([&] { EXPECT_TRUE(history->exportPdf(pdf)); });
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000)) << "pdftotext (Debian poppler-utils) is needed";
    ASSERT_EQ(text.exitCode(), 0);
    const QString report = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(report.contains(QStringLiteral("补缴日期：2020-06-30"))) << report.toStdString();
    EXPECT_TRUE(report.contains(history->switchBox(&HistoryOptions::capFee)->text().remove(u'&')));
    EXPECT_TRUE(report.contains(QStringLiteral("2450.00")));
    EXPECT_TRUE(report.contains(QStringLiteral("国税函〔2004〕1199号")));

    // A folder that is not there is said, and nothing is written.
    const QString nowhere = folder.filePath(QStringLiteral("no/such/report.pdf"));
    const SeenBox box = closeMessageBox([&] { EXPECT_FALSE(history->exportPdf(nowhere)); });
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("导出 PDF失败"))) << box.text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

TEST_F(HistoryWindowTest, SavedTableReopensTheSame) {
    paste(
        QStringLiteral("2005-01-20\t年终奖\t36000\n2005-01-31\t工资\t3000\t\t120.5\n"
                       "1999-12-10\twage\t1,200.00\t0\t0\t1000\n2019-02-30\t工资\t1\n"));
    const QString path = folder.filePath(QStringLiteral("history.csv"));
    ASSERT_TRUE(history->saveFile(path));
    EXPECT_FALSE(history->isWindowModified());
    const QByteArray saved = fileBytes(path);
    EXPECT_TRUE(saved.startsWith(
        "\xEF\xBB\xBF支付日期,类型,收入额,扣除额,已扣缴税额,减除费用,扣缴单位,解缴日期\r\n"));

    HistoryWindow reopened(SettingsFile(settingsPath()), QGuiApplication::clipboard(), nullptr);
    ASSERT_TRUE(reopened.openFile(path));
    ASSERT_EQ(reopened.model().rows(), model().rows());
    for (int row = 0; row < model().rows(); ++row)
        for (int column = 0; column < kHistoryColumns; ++column)
            EXPECT_EQ(reopened.model().index(row, column).data().toString(), cell(row, column))
                << "row " << row << ", column " << column;
    EXPECT_EQ(reopened.model().historyText(), model().historyText());
    const QString again = folder.filePath(QStringLiteral("again.csv"));
    ASSERT_TRUE(reopened.saveFile(again));
    EXPECT_EQ(fileBytes(again), saved);

    // vesmira-calc history --csv reads the file as the window does; the bad
    // row makes it end with 1.
    QProcess calc;
    calc.start(QStringLiteral(VESMIRA_CALC), {QStringLiteral("history"), QStringLiteral("--csv"), path});
    ASSERT_TRUE(calc.waitForFinished(30000));
    EXPECT_EQ(calc.exitCode(), 1);
    EXPECT_EQ(calc.readAllStandardOutput(), model().historyText().toUtf8());
}

TEST_F(HistoryWindowTest, ExportWritesTheComputedTable) {
    paste(QStringLiteral("2008-03-01\t工资\t3000\t0\t50\n2008-13-01\t工资\t3000\n"));
    const QString path = folder.filePath(QStringLiteral("computed.csv"));
    ASSERT_TRUE(history->exportFile(path));
    EXPECT_EQ(history->lastFolder(), folder.path());
    EXPECT_EQ(
        fileBytes(path),
        QByteArray("\xEF\xBB\xBF"
                   "支付日期,类型,收入额,适用规则,减除费用合计,应纳税所得额,税率,速算扣除数,应纳税额,已扣缴,"
                   "应补(退)税额,缴款期限,滞纳天数,滞纳金,扣缴单位,欠缴方,滞纳金起算\r\n"
                   "2008-03-01,工资,3000.00,2008-03-01,2000.00,1000.00,0.10,25,75.00,50.00,25.00,,,,,,\r\n"
                   "2008-13-01,工资,3000,,,,,,,,,,,,,,\r\n"
                   "合计,,,,,,,,75.00,50.00,25.00,,,,,,\r\n"));
    // An export is no save: the rows are still unsaved.
    EXPECT_TRUE(history->isWindowModified());
    const SeenBox seen =
        closeMessageBox([&] { history->exportFile(folder.filePath(QStringLiteral("no/such/x.csv"))); });
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("导出失败")));
}

TEST_F(HistoryWindowTest, OpensGbkAndSaysWhatCannotBeRead) {
    const QString path = folder.filePath(QStringLiteral("gbk.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 支付日期 and 工资 in GBK.
    file.write(
        "\xD6\xA7\xB8\xB6\xC8\xD5\xC6\xDA\r\n2008-03-01,\xB9\xA4\xD7\xCA,3000\r\n"
        "2008-04-01,wage,3000,0,0,,,,note\r\n2008-05-01,\"wage,3000\n");
    file.close();
    ASSERT_TRUE(history->openFile(path));
    EXPECT_EQ(column(kKindColumn), (QStringList{QStringLiteral("工资"), "wage", ""}));
    EXPECT_EQ(column(kDueColumn), (QStringList{"75.00", "75.00", ""}));
    // A seventh field is left out and said; a line whose quotes are wrong
    // stays whole in the date column, marked.
    EXPECT_EQ(history->statusLine()->text(),
              QStringLiteral("第 3 行等 1 行多于 8 个字段：多出的字段不在表中显示，保存时照原样写回"));
    EXPECT_EQ(cell(2, kPaidColumn), QStringLiteral("2008-05-01,\"wage,3000"));
    EXPECT_FALSE(model().problem(2).isEmpty());

    // Saved again, the file stays GBK with its header and line ends, the
    // edited row written in GBK too.
    model().setData(model().index(0, kAmountColumn), QStringLiteral("3500"));
    ASSERT_TRUE(history->saveFile(path));
    EXPECT_EQ(fileBytes(path),
              "\xD6\xA7\xB8\xB6\xC8\xD5\xC6\xDA\r\n2008-03-01,\xB9\xA4\xD7\xCA,3500,,,,,\r\n"
              "2008-04-01,wage,3000,0,0,,,,note\r\n2008-05-01,\"wage,3000\r\n");

    // Saved as UTF-8 when that is chosen in the dialog: every line recoded,
    // with a BOM, the line ends and the extra field kept.
    const QString utf8 = folder.filePath(QStringLiteral("utf8.csv"));
    bool answered = false;
    QTimer dialogs;
    QObject::connect(&dialogs, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(top);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("CSV 文件，GBK 编码 (*.csv)"));
            dialog->selectNameFilter(QStringLiteral("CSV 文件，UTF-8 编码 (*.csv)"));
            dialog->selectFile(utf8);
            static_cast<QDialog*>(dialog)->accept();  // as the 保存 button does
            answered = true;
            dialogs.stop();
        }
    });
    dialogs.start(20);
    select(0, kPaidColumn);
    shortcut(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(answered);
    EXPECT_EQ(fileBytes(utf8),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("支付日期").toUtf8() + "\r\n2008-03-01," +
                  QStringLiteral("工资").toUtf8() +
                  ",3500,,,,,\r\n2008-04-01,wage,3000,0,0,,,,note\r\n2008-05-01,\"wage,3000\r\n");
    EXPECT_EQ(history->filePath(), utf8);

    const SeenBox seen =
        closeMessageBox([&] { history->openFile(folder.filePath(QStringLiteral("none.csv"))); });
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("打开失败")));
    EXPECT_EQ(model().rows(), 3);  // the table stays
}

TEST_F(HistoryWindowTest, CloseWithUnsavedChangesOffersToSave) {
    paste(k2019Example);
    // Cancel keeps the window and its rows.
    SeenBox seen = answerMessageBox([&] { history->close(); }, QMessageBox::Cancel);
    EXPECT_EQ(seen.text, QStringLiteral("表格已修改，是否保存？"));
    EXPECT_EQ(seen.buttons, 3);
    EXPECT_TRUE(history->isVisible());
    EXPECT_EQ(model().rows(), 3);

    // The main window's close asks too, and a cancel keeps both open.
    answerMessageBox([&] { window->close(); }, QMessageBox::Cancel);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(history->isVisible());

    // Save, with a file to save to, writes it and closes.
    const QString path = folder.filePath(QStringLiteral("kept.csv"));
    ASSERT_TRUE(history->saveFile(path));
    model().setData(model().index(0, kAmountColumn), QStringLiteral("31000"));
    answerMessageBox([&] { history->close(); }, QMessageBox::Save);
    EXPECT_FALSE(history->isVisible());
    EXPECT_TRUE(fileBytes(path).contains("31000"));

    // Discard closes and forgets the changes.
    openHistory();
    model().setData(model().index(0, kAmountColumn), QStringLiteral("32000"));
    answerMessageBox([&] { history->close(); }, QMessageBox::Discard);
    EXPECT_FALSE(history->isVisible());
    openHistory();
    EXPECT_EQ(model().rows(), 0);
}

TEST_F(HistoryWindowTest, OptionsSizeAndFolderAreKept) {
    history->switchBox(&HistoryOptions::foreigner)->click();
    history->settleDate()->setDate(QDate(2021, 7, 1));
    history->settleBox()->click();
    history->switchBox(&HistoryOptions::bonusCombined)->click();
    history->resize(900, 700);
    history->setLastFolder(folder.path());
    expectNoMessageBox([&] { history->close(); });
    expectNoMessageBox([&] { window->close(); });

    window.reset();
    open();
    openHistory();
    EXPECT_TRUE(history->switchBox(&HistoryOptions::foreigner)->isChecked());
    EXPECT_TRUE(history->settleBox()->isChecked());
    // The settle day starts at today, never at a stale day of the last run.
    EXPECT_EQ(history->settleDate()->date(), QDate::currentDate());
    EXPECT_TRUE(history->switchBox(&HistoryOptions::bonusCombined)->isChecked());
    EXPECT_EQ(history->size(), QSize(900, 700));
    EXPECT_EQ(history->lastFolder(), folder.path());
    EXPECT_TRUE(model().options().settle.has_value());
    // The main window's own settings stay in their group.
    EXPECT_TRUE(fileBytes(settingsPath()).contains("[setting]"));
}

// The panel beside the chart shows how the current row's figures came
// about, and follows the arrow keys.
TEST_F(HistoryWindowTest, ExplanationFollowsTheCurrentRow) {
    paste(
        QStringLiteral("2008-06-30\t工资\t5000\t500\t250\n"
                       "2019-01-31\t工资\t20000\t3000\t360\n"
                       "2019-02-28\t工资\t20000\t3000\t360\n"
                       "2019-03-31\t工资\t20000\t3000\t300\n"
                       "2011-12-31\t工资\t5000\t0\t45\n"
                       "2011-12-31\t年终奖\t24000\t0\t2295\n"
                       "2011/13/01\t工资\t5000\n"));
    select(0, kAmountColumn);
    const QStringList lines = history->explanation()->toPlainText().split(u'\n');
    EXPECT_EQ(lines.mid(0, 4),
              (QStringList{QStringLiteral("第 1 行  2008-06-30  工资  5000"), QStringLiteral("按月计税"),
                           QStringLiteral("(5,000 − 500 − 2,000) × 15 % − 125 = 250.00"),
                           QStringLiteral("应纳 250.00 − 已扣缴 250.00 = 0.00")}));
    EXPECT_TRUE(lines.contains(QStringLiteral("  税率表：个人所得税法（1993年修正）税率表一")));

    for (int down = 0; down < 3; ++down) key(Qt::Key_Down);
    EXPECT_TRUE(history->explanation()->toPlainText().contains(
        QStringLiteral("(累计收入 60,000 − 累计减除费用 5,000 × 3 − 累计扣除 9,000) × 3 % = 1,080.00\n"
                       "本行预扣 = 1,080.00 − 720.00（本年此前已计） = 360.00")));

    for (int down = 0; down < 2; ++down) key(Qt::Key_Down);
    EXPECT_TRUE(history->explanation()->toPlainText().contains(QStringLiteral(
        "24,000 ÷ 12 = 2,000.00，适用税率 10 %，速算扣除数 105\n24,000 × 10 % − 105 = 2,295.00\n")));
    EXPECT_TRUE(
        history->explanation()->toPlainText().contains(QStringLiteral("全年一次性奖金：国税发〔2005〕9号")));

    // A row that cannot be computed says why; the panel is read-only and
    // out of the way of Tab.
    key(Qt::Key_Down);
    EXPECT_TRUE(history->explanation()->toPlainText().contains(QStringLiteral("本行无法计算：")));
    EXPECT_TRUE(history->explanation()->isReadOnly());
    key(Qt::Key_Down);
    EXPECT_EQ(history->explanation()->toPlainText(), QString());
}

// The computed columns are read-only, and say so when typed into.
TEST_F(HistoryWindowTest, ComputedColumnsSayTheyAreReadOnly) {
    paste(QStringLiteral("2008-06-30\t工资\t5000\n"));
    select(0, kDueColumn);
    QTest::keyClicks(table(), QStringLiteral("9"));
    EXPECT_EQ(cell(0, kDueColumn), QStringLiteral("325.00"));
    EXPECT_TRUE(history->statusLine()->text().startsWith(QStringLiteral("“应纳税额”是计算结果，不能修改")))
        << history->statusLine()->text().toStdString();
    EXPECT_EQ(table()->indexWidget(model().index(0, kDueColumn)), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), table());
    EXPECT_NE(model().index(0, kDueColumn).data(Qt::BackgroundRole),
              model().index(0, kAmountColumn).data(Qt::BackgroundRole));
    // An input cell still takes what is typed.
    select(0, kAmountColumn);
    QTest::keyClick(table(), Qt::Key_6);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("000"));
    commit(QApplication::focusWidget());
    EXPECT_EQ(cell(0, kAmountColumn), QStringLiteral("6000"));
}

// Scrolled sideways, the date and kind stay over the table's left edge;
// moving left never leaves the current cell under them, and a click on a
// frozen date goes back to it.
TEST_F(HistoryWindowTest, DateAndKindStayInViewSideways) {
    history->resize(700, 500);
    paste(QStringLiteral("2008-06-30\t工资\t5000\n2019-01-31\t年终奖\t20000\n"));
    FrozenColumns* frozen = table()->frozenColumns();
    EXPECT_FALSE(frozen->isVisible());
    select(0, kFeeFromColumn);
    key(Qt::Key_End);
    ASSERT_LT(table()->columnViewportPosition(kPaidColumn), 0);
    ASSERT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->model(), table()->model());
    EXPECT_FALSE(frozen->isColumnHidden(kKindColumn));
    EXPECT_TRUE(frozen->isColumnHidden(kAmountColumn));
    EXPECT_EQ(frozen->indexAt(QPoint(2, frozen->rowViewportPosition(1) + 2)), model().index(1, kPaidColumn));
    EXPECT_EQ(frozen->geometry().left(), table()->viewport()->geometry().left());

    // Left, cell by cell: the current cell is always clear of the frozen columns.
    for (int column = kHistoryColumns - 1; column > kKindColumn; --column) {
        ASSERT_EQ(table()->currentIndex().column(), column);
        if (frozen->isVisible()) {
            EXPECT_GE(table()->columnViewportPosition(column), frozen->coveredWidth()) << column;
        }
        key(Qt::Key_Left);
    }

    key(Qt::Key_End);
    ASSERT_TRUE(frozen->isVisible());
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, QPoint(4, frozen->rowViewportPosition(1) + 4));
    EXPECT_EQ(table()->currentIndex(), model().index(1, kPaidColumn));
    EXPECT_TRUE(table()->hasFocus());
    EXPECT_FALSE(frozen->isVisible());
}

// At its smallest the window still gives the table most of the room, the
// chart and the explanation below it the rest.
TEST_F(HistoryWindowTest, TableKeepsMostOfTheRoomWhenSmall) {
    history->resize(history->minimumSizeHint());
    QCoreApplication::processEvents();
    auto* below = history->explanation()->parentWidget();
    auto* splitter = qobject_cast<QSplitter*>(below->parentWidget());
    ASSERT_NE(splitter, nullptr);
    const QList<int> sizes = splitter->sizes();
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_GT(sizes[0], sizes[1]) << sizes[0] << " " << sizes[1] << " at " << history->width() << "x"
                                  << history->height();
    EXPECT_GE(table()->viewport()->height(), 3 * table()->verticalHeader()->defaultSectionSize());
}

// Where the user left the splitters is where they are next time.
TEST_F(HistoryWindowTest, SplitterPlacesAreKept) {
    auto* splitter = qobject_cast<QSplitter*>(history->explanation()->parentWidget()->parentWidget());
    ASSERT_NE(splitter, nullptr);
    QList<int> sizes = splitter->sizes();
    ASSERT_EQ(sizes.size(), 2);
    sizes = {sizes[0] + sizes[1] - 200, 200};
    splitter->setSizes(sizes);
    const QList<int> kept = splitter->sizes();
    expectNoMessageBox([&] { history->close(); });
    expectNoMessageBox([&] { window->close(); });

    window.reset();
    open();
    openHistory();
    splitter = qobject_cast<QSplitter*>(history->explanation()->parentWidget()->parentWidget());
    EXPECT_EQ(splitter->sizes(), kept);
}

// Dates, kinds and sums as Chinese spreadsheets and the tax app copy them;
// a header line is skipped and named, a paste without one loses no row.
TEST_F(HistoryWindowTest, PastesWhatSpreadsheetsGive) {
    paste(
        QStringLiteral("发放月份\t所得项目\t收入额\n"
                       "2019/1/31 0:00\t正常工资薪金\t￥30,000.00\n"
                       "2019年2月28日\t工资薪金\t２９０００＋１０００\n"
                       "2019-03\t全年一次性奖金(收入)\t36000\n"));
    EXPECT_EQ(history->statusLine()->text(),
              QStringLiteral("第 1 行：作为表头跳过，其第一个字段“发放月份”不是支付日期"));
    ASSERT_EQ(model().rows(), 3);
    EXPECT_EQ(column(kDueColumn), (QStringList{"750.00", "1730.00", "1080.00"}));
    EXPECT_EQ(cell(2, kRuleColumn), QStringLiteral("2019-01-01"));

    // Without a header the first row stays, a trailing blank and all.
    history->undoStack().undo();
    paste(QStringLiteral("20190131 \twage\t30000\n2019.2.28\twage\t-\n"));
    ASSERT_EQ(model().rows(), 2);
    EXPECT_EQ(column(kDueColumn), (QStringList{"750.00", "0.00"}));
    EXPECT_FALSE(history->statusLine()->text().contains(QStringLiteral("作为表头跳过")));
}

// Totals that leave rows out say so; the rows that depend on a failing row
// are marked provisional; F8 walks the failing rows.
TEST_F(HistoryWindowTest, IncompleteTotalsAndTheNextProblem) {
    paste(
        QStringLiteral("2010-05-10\twage\t3000\n2010-05-20\twage\tabc\n2010-06-10\twage\t3000\n"
                       "2019-01-31\twage\t10000\t\t\t\tA\n2019-02-28\twage\t1e99\t\t\t\tA\n"
                       "2019-01-31\twage\t10000\t\t\t\tB\n"));
    EXPECT_EQ(history->totalsRow()->text(kPaidColumn), QStringLiteral("不完整（2 行无法计算）"));
    // The same month before 2019, the same payer's year from 2019.
    QStringList marks;
    for (int row = 0; row < model().rows(); ++row) marks << (model().provisional(row) ? "?" : "");
    EXPECT_EQ(marks, (QStringList{"?", "", "", "?", "", ""}));
    EXPECT_TRUE(model().index(0, kDueColumn).data(Qt::FontRole).value<QFont>().italic());

    select(0, kPaidColumn);
    shortcut(Qt::Key_F8);
    EXPECT_EQ(table()->currentIndex().row(), 1);
    shortcut(Qt::Key_F8);
    EXPECT_EQ(table()->currentIndex().row(), 4);
    shortcut(Qt::Key_F8);
    EXPECT_EQ(table()->currentIndex().row(), 1);

    model().setData(model().index(1, kAmountColumn), QStringLiteral("3000"));
    model().setData(model().index(4, kAmountColumn), QStringLiteral("10000"));
    EXPECT_EQ(history->totalsRow()->text(kPaidColumn), QString());
    EXPECT_FALSE(model().provisional(0));
}

// The date editor opens on the date a cell holds in a spreadsheet's shape,
// and leaving it unchanged leaves the cell as typed.
TEST_F(HistoryWindowTest, DateEditorOpensOnTheCellsDate) {
    paste(QStringLiteral("2010/3/31\twage\t3000\n"));
    select(0, kPaidColumn);
    key(Qt::Key_F2);
    auto* date = qobject_cast<QDateEdit*>(QApplication::focusWidget());
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->date(), QDate(2010, 3, 31));
    commit(date);
    EXPECT_EQ(cell(0, kPaidColumn), QStringLiteral("2010/3/31"));
    EXPECT_EQ(history->undoStack().count(), 1);  // the paste only
}

// Ctrl+N asks to save first, then empties the table; Save as adds .csv to a
// name without a suffix; a workbook or a binary file is refused, not loaded.
TEST_F(HistoryWindowTest, NewTableAndFilesThatAreNoText) {
    paste(k2019Example);
    SeenBox seen = answerMessageBox([&] { shortcut(Qt::Key_N, Qt::ControlModifier); }, QMessageBox::Cancel);
    EXPECT_EQ(seen.text, QStringLiteral("表格已修改，是否保存？"));
    EXPECT_EQ(model().rows(), 3);
    // The box handed the activation back to the main window.
    history->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(history));
    select(0, kPaidColumn);
    answerMessageBox([&] { shortcut(Qt::Key_N, Qt::ControlModifier); }, QMessageBox::Discard);
    EXPECT_EQ(model().rows(), 0);

    for (const QByteArray& bytes : {QByteArray("PK\x03\x04\x14\0\0\0rest of a workbook", 26),
                                    QByteArray("2010-01-01,wage,1\0\n", 19)}) {
        const QString path = folder.filePath(QStringLiteral("binary.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        seen = closeMessageBox([&] { EXPECT_FALSE(history->openFile(path)); });
        EXPECT_TRUE(seen.text.startsWith(QStringLiteral("打开失败"))) << seen.text.toStdString();
        EXPECT_EQ(fileBytes(path), bytes);
    }
}

// The year's reconciliation beside the table: Alt+N opens it, the form's
// claims go in with the keys, and its text is what vesmira-calc annual
// prints for the same rows and claims.
TEST_F(HistoryWindowTest, AnnualPaneReconcilesTheYear) {
    const QString rows =
        QStringLiteral("2023-06-30\twage\t100000\t\t7480\t\tA\n2023-12-31\twage\t100000\t\t5000\t\tB\n");
    paste(rows);
    QTest::keyClick(history, Qt::Key_N, Qt::AltModifier);
    AnnualPane* pane = history->annualPane();
    ASSERT_EQ(history->tabs()->currentWidget(), pane);
    EXPECT_EQ(pane->yearBox()->currentText(), QStringLiteral("2023"));
    pane->childrenBox()->setFocus();
    QTest::keyClick(pane->childrenBox(), Qt::Key_Up);
    QTest::keyClick(pane->childrenBox(), Qt::Key_Up);
    EXPECT_EQ(pane->childrenBox()->value(), 2);
    pane->rentBox()->setFocus();
    QTest::keyClick(pane->rentBox(), Qt::Key_Down);  // a city of the first tier

    QProcess calc;
    calc.start(QStringLiteral(VESMIRA_CALC),
               {QStringLiteral("annual"), QStringLiteral("--deduct"), QStringLiteral("children=2"),
                QStringLiteral("--deduct"), QStringLiteral("rent=1")});
    ASSERT_TRUE(calc.waitForStarted(30000));
    calc.write(rows.toUtf8());
    calc.closeWriteChannel();
    ASSERT_TRUE(calc.waitForFinished(30000));
    EXPECT_EQ(pane->reportText().toUtf8(), calc.readAllStandardOutput());
    // 200,000 less 60,000, 48,000 for two children and 18,000 of rent: 74,000
    // at 10 % less 2,520 is 4,880, against 12,480 prepaid.
    EXPECT_EQ(pane->result()->text(), QStringLiteral("应退税额 7600.00"));
    pane->copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), pane->reportText());

    // Alt+D goes back to the rows.
    QTest::keyClick(history, Qt::Key_D, Qt::AltModifier);
    EXPECT_NE(history->tabs()->currentWidget(), pane);
}

// From 2019 each payer's year and the taxpayer's reconciliation stand in
// rows of their own under the totals, lined up with the columns.
TEST_F(HistoryWindowTest, YearLinesInTheirOwnRows) {
    paste(QStringLiteral("2019-01-31\twage\t10000\t\t\t\tA\n2019-02-28\twage\t10000\t\t\t\tB\n"));
    HistoryYearLines* lines = history->yearLines();
    ASSERT_EQ(lines->model()->rowCount(), 3);
    EXPECT_EQ(lines->text(0, kPaidColumn), QStringLiteral("年度"));
    EXPECT_EQ(lines->text(0, kKindColumn), QStringLiteral("2019"));
    EXPECT_EQ(lines->text(0, kDueColumn), QStringLiteral("150.00"));
    EXPECT_EQ(lines->text(1, kDueColumn), QStringLiteral("0.00"));  // B: two months, 10,000 deducted
    EXPECT_EQ(lines->text(2, kPaidColumn), QStringLiteral("汇算"));
    // 20,000 in the year is below 60,000: 150 withheld too little by A is
    // no payable of the taxpayer's.
    EXPECT_EQ(lines->text(2, kDueColumn + 2), QStringLiteral("0.00"));
    EXPECT_EQ(lines->columnWidth(kDueColumn), table()->columnWidth(kDueColumn));
}

// As in a spreadsheet: typing opens the cell, Enter commits and moves down,
// Tab in an editor moves right, Enter on a cell moves down.
TEST_F(HistoryWindowTest, EnterMovesDownAndTabRight) {
    paste(QStringLiteral("2019-01-31\twage\t1000\n2019-02-28\twage\t1000\n"));
    select(0, kAmountColumn);
    QTest::keyClick(table(), Qt::Key_3);  // the first key opens the editor
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, table());
    QTest::keyClicks(editor, QStringLiteral("000"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(cell(0, kAmountColumn), QStringLiteral("3000"));
    EXPECT_EQ(table()->currentIndex(), model().index(1, kAmountColumn));

    key(Qt::Key_Return);
    EXPECT_EQ(table()->currentIndex(), model().index(2, kAmountColumn));

    select(1, kAmountColumn);
    QTest::keyClick(table(), Qt::Key_2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(cell(1, kAmountColumn), QStringLiteral("2000"));
    EXPECT_EQ(table()->currentIndex(), model().index(1, kDeductionsColumn));
}

// A failing row's tooltip quotes the cell as text: markup in it is shown,
// never drawn, and an image it names is never read (a FIFO would hang).
TEST_F(HistoryWindowTest, TooltipShowsMarkupAsText) {
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString path = folder.filePath(QStringLiteral("markup.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("2010-01-05,\"<img src=\"\"" + QFile::encodeName(fifo) + "\"\"><b>x</b>\",8000\n");
    file.close();
    ASSERT_TRUE(history->openFile(path));

    const QRect place = table()->visualRect(model().index(0, kKindColumn));
    QHelpEvent hover(QEvent::ToolTip, place.center(), table()->viewport()->mapToGlobal(place.center()));
    QCoreApplication::sendEvent(table()->viewport(), &hover);
    QTest::qWait(50);
    ASSERT_TRUE(QToolTip::isVisible());
    // The tooltip reads as the problem's plain text, its tags included.
    EXPECT_EQ(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(), model().problem(0));
    EXPECT_TRUE(model().problem(0).startsWith(QStringLiteral("类型“<img src=\"")));
    QToolTip::hideText();
}

// A file with a 备注 column, a line in neither encoding, a field with a line
// break and LF line ends: saved unchanged it is not written; saved after an
// edit, every line but the edited one keeps its bytes and the edited one its
// note; undone, the file is again as it was.
TEST_F(HistoryWindowTest, SavingKeepsWhatTheTableDoesNotShow) {
    const QByteArray original =
        "支付日期,类型,收入额,扣除额,已扣缴税额,减除费用,扣缴单位,解缴日期,备注\n"
        "2008-03-01,wage,3000,,,,,,first note\n"
        "2008-04-01,wage,3000,0,0,,,,\"a, b\"\n"
        "2008-05-01,caf\xE9,3000\n"
        "2008-06-01,wage,3000,,,,,,\"two\nlines\"\n";
    const QString path = folder.filePath(QStringLiteral("notes.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(original);
    file.close();
    ASSERT_TRUE(history->openFile(path));
    ASSERT_EQ(model().rows(), 4);
    EXPECT_EQ(column(kDueColumn), (QStringList{"75.00", "75.00", "", "75.00"}));

    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    shortcut(Qt::Key_S, Qt::ControlModifier);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // not written again
    EXPECT_EQ(fileBytes(path), original);

    model().setData(model().index(0, kAmountColumn), QStringLiteral("3500"));
    shortcut(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(history->isWindowModified());
    EXPECT_EQ(fileBytes(path),
              "支付日期,类型,收入额,扣除额,已扣缴税额,减除费用,扣缴单位,解缴日期,备注\n"
              "2008-03-01,wage,3500,,,,,,first note\n"
              "2008-04-01,wage,3000,0,0,,,,\"a, b\"\n"
              "2008-05-01,caf\xE9,3000\n"
              "2008-06-01,wage,3000,,,,,,\"two\nlines\"\n");

    history->undoStack().undo();
    shortcut(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fileBytes(path), original);
}

// Text past the longest a cell takes is cut and said.
TEST_F(HistoryWindowTest, LongTextIsCutAndSaid) {
    const SeenBox seen = closeMessageBox([&] {
        paste(QStringLiteral("2008-03-01\twage\t") + QString(5000, u'9') + u'\t' + QString(2000, u'x'));
    });
    EXPECT_EQ(seen.text, QStringLiteral("2 个单元格的文字长于 1000 个字符，多出的部分未录入。"));
    EXPECT_EQ(cell(0, kAmountColumn).size(), kLongestCell);
    EXPECT_EQ(cell(0, kDeductionsColumn).size(), kLongestCell);
}

// A save that fails says the system's reason, not an unknown error: a
// tmpfs too small for the file where the test may mount one, else a folder
// that cannot be written.
TEST_F(HistoryWindowTest, SaveFailureSaysTheSystemsReason) {
    QString rows;
    for (int month = 1; month <= 12; ++month)
        for (int k = 0; k < 200; ++k)
            rows += QStringLiteral("2008-%1-01\twage\t3000\n").arg(month, 2, 10, QChar(u'0'));
    paste(rows);
    const QString small = folder.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(small));
    const bool mounted =
        QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=16k"), QStringLiteral("tmpfs"), small}) == 0;
    const QString path =
        mounted ? small + QStringLiteral("/history.csv") : QStringLiteral("/proc/history.csv");
    const SeenBox seen = closeMessageBox([&] { EXPECT_FALSE(history->saveFile(path)); });
    if (mounted) {
        QProcess::execute(QStringLiteral("umount"), {small});
        // The system's reason, in the window's language.
        EXPECT_TRUE(seen.text.endsWith(QCoreApplication::translate("QIODevice", "No space left on device")))
            << seen.text.toStdString();
    }
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("保存失败"))) << seen.text.toStdString();
    EXPECT_FALSE(seen.text.contains(QStringLiteral("未知错误")));
    EXPECT_FALSE(seen.text.contains(QStringLiteral("Unknown error")));
    EXPECT_TRUE(history->isWindowModified());
}

// A place kept from a screen that is gone is not used: the window comes up
// on a screen.
TEST_F(HistoryWindowTest, OffScreenPlaceIsIgnored) {
    history->move(20000, 20000);
    const QString kept = QString::fromLatin1(history->saveGeometry().toBase64());
    expectNoMessageBox([&] { history->close(); });
    ASSERT_TRUE(SettingsFile(settingsPath())
                    .writeGroup(QStringLiteral("history"), {{QStringLiteral("geometry"), kept}}));
    HistoryWindow again(SettingsFile(settingsPath()), QGuiApplication::clipboard(), nullptr);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().intersects(again.frameGeometry()))
        << again.frameGeometry().x() << "," << again.frameGeometry().y();
}

// A row that cannot be computed is said in Chinese, naming the column and
// what to write, in its tooltip and the status line, as vesmira-calc says it
// under a Chinese locale; a line of a file whose quotes are wrong too.
TEST_F(HistoryWindowTest, BadRowsAreSaidInChineseAsTheCommandSaysThem) {
    const QString rows =
        QStringLiteral("2010-02-28\tsalary\t3000\n2010/1/31 12:00:00\t工资\t3000\n2010-03-31\t工资\t3000\n");
    paste(rows);
    const QString kind =
        QStringLiteral("类型“salary”无法识别：请写工资、年终奖、入职、劳务报酬、稿酬、特许权使用费之一");
    const QString date = QStringLiteral("支付日期“2010/1/31 12:00:00”无法识别：请写成 2010-01-31");
    EXPECT_EQ(
        QTextDocumentFragment::fromHtml(model().index(1, kAmountColumn).data(Qt::ToolTipRole).toString())
            .toPlainText(),
        date);
    EXPECT_EQ(history->statusLine()->text(), QStringLiteral("2 行无法计算。第 1 行：") + kind);
    select(1, kAmountColumn);
    EXPECT_EQ(history->statusLine()->text(), QStringLiteral("2 行无法计算。第 2 行：") + date);

    QProcess calc;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("zh_CN.UTF-8"));
    calc.setProcessEnvironment(environment);
    calc.start(QStringLiteral(VESMIRA_CALC), {QStringLiteral("history")});
    calc.write(rows.toUtf8());
    calc.closeWriteChannel();
    ASSERT_TRUE(calc.waitForFinished(30000));
    EXPECT_EQ(calc.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(calc.readAllStandardError()),
              QStringLiteral("vesmira-calc: 第 1 行：") + kind + QStringLiteral("\nvesmira-calc: 第 2 行：") +
                  date + u'\n');

    const QString path = folder.filePath(QStringLiteral("quotes.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("2008-05-01,\"wage,3000\n");
    file.close();
    ASSERT_TRUE(history->openFile(path));
    EXPECT_EQ(history->statusLine()->text(),
              QStringLiteral(
                  "1 行无法计算。第 1 行：类型的引号没有闭合：请在字段末尾补上 \"，字段中的 \" 写成 \"\""));
}

}  // namespace
}  // namespace vesmira
