#include <sys/stat.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QStringEncoder>

#include "common/widgets/qt_text.h"
#include "pages/other/formula_page.h"
#include "platform/formula_list_file.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {
namespace {

struct ListCase {
    const char* name;
    QByteArray bytes;
    QStringList items;
};

// The items of a formula list file, each as a string of its own.
QStringList formulaItems(const QByteArray& bytes) {
    const FormulaListText list = formulaListText(bytes.toStdString());
    QStringList items;
    for (std::size_t i = 0; i < list.items.size(); ++i) items.append(qtText(list.item(i)));
    return items;
}

QByteArray gbk(const QString& text) {
    QStringEncoder encoder("GB18030");
    return encoder(text);
}

TEST(FormulaItems, SplitsTrimsAndDecodes) {
    const ListCase cases[] = {
        {"empty", "", {}},
        {"crlf_and_blank_lines", "A*2=double\r\n\r\n   \r\nA/2\r\n", {"A*2=double", "A/2"}},
        {"padded", "  A+1  \r\n", {"A+1"}},
        {"tab_only_line_is_item", "A\r\n\t\r\nB", {"A", "\t", "B"}},
        {"tabs_are_kept", "\tA+1 \t", {"\tA+1 \t"}},
        {"cr_only", "A\rB\r\rC", {"A", "B", "C"}},
        {"lf_only", "A\nB\n", {"A", "B"}},
        {"no_final_line_end", "A*B", {"A*B"}},
        {"utf8", "A*1.17=含税价\r\n", {QStringLiteral("A*1.17=含税价")}},
        {"utf8_bom",
         "\xEF\xBB\xBF"
         "A*2",
         {"A*2"}},
        {"gbk",
         gbk(QStringLiteral("A*0.05=营业税\r\nA/12=月平均")),
         {QStringLiteral("A*0.05=营业税"), QStringLiteral("A/12=月平均")}},
    };
    for (const ListCase& c : cases) EXPECT_EQ(formulaItems(c.bytes), c.items) << c.name;
}

TEST(FormulaItems, MissingFileGivesEmptyList) {
    EXPECT_TRUE(readFormulaList(QStringLiteral("/nonexistent/calc.ini")).items.empty());
}

TEST(FormulaItems, HundredThousandLines) {
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i) bytes += "A*" + QByteArray::number(i) + "\r\n";
    const QStringList items = formulaItems(bytes);
    ASSERT_EQ(items.size(), 100000);
    EXPECT_EQ(items.back(), QStringLiteral("A*99999"));
}

TEST(FormulaItems, ReadErrorGivesWhatWasRead) {
    // The kernel refuses to read this regular file at its start.
    EXPECT_TRUE(readFormulaList(QStringLiteral("/proc/self/mem")).items.empty());
}

TEST(FormulaListItems, LongItemsShownCutAndPickedWhole) {
    // Given a list with a short item, a long one, and a long one of
    // characters outside the basic plane (two UTF-16 units each),
    const QString shortItem = QStringLiteral("A*B");
    const QString longItem = QStringLiteral("A*2=") + QString(100000, u'x');
    QString pairs;
    for (int i = 0; i < 1000; ++i) pairs += QStringLiteral("😀");
    FormulaPage page(nullptr);
    page.setFormulaList(formulaListText((shortItem + '\n' + longItem + '\n' + pairs).toStdString()));
    QComboBox* combo = page.Combogs;
    auto shown = [&](int row) { return combo->model()->data(combo->model()->index(row, 0)).toString(); };
    // then the list shows a short item as it is and the start of a long one,
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(shown(0), shortItem);
    for (int row : {1, 2}) {
        const QString item = combo->itemText(row);
        const QString start = shown(row).chopped(1);
        EXPECT_LT(shown(row).size(), 1000) << row;
        EXPECT_TRUE(shown(row).endsWith(QChar(0x2026))) << row;
        EXPECT_TRUE(item.startsWith(start)) << row;
        // never cutting a character in half,
        EXPECT_FALSE(start.back().isHighSurrogate()) << row;
    }
    // and an item is picked whole.
    EXPECT_EQ(combo->itemText(1), longItem);
    EXPECT_EQ(combo->itemText(2), pairs);
    combo->setCurrentIndex(1);
    EXPECT_EQ(combo->currentText(), longItem.left(combo->lineEdit()->maxLength()));
}

using FormulaListWindow = WindowTest;

// Whatever calc.ini is, the window opens; what is no regular file counts as
// no file.
class FormulaListOddFile : public WindowTest {
protected:
    QString listPath() { return folder.filePath("calc.ini"); }

    void expectEmptyListAfterStart() {
        open();
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(window->formulaPage()->Combogs->count(), 0);
        EXPECT_EQ(window->formulaPage()->Combogs->currentText(), QStringLiteral("(A+100)*0.25+A/2"));
    }
};

TEST_F(FormulaListOddFile, FifoWithoutWriter) {
    // Given a FIFO named calc.ini that no program writes to,
    ASSERT_EQ(::mkfifo(QFile::encodeName(listPath()).constData(), 0600), 0);
    // when the window starts, then it opens without waiting for a writer.
    expectEmptyListAfterStart();
}

TEST_F(FormulaListOddFile, LinkToEndlessDevice) {
    // Given calc.ini as a link to /dev/zero, which never ends,
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), listPath()));
    // when the window starts, then it opens without reading it.
    expectEmptyListAfterStart();
}

TEST_F(FormulaListOddFile, Folder) {
    // Given a folder named calc.ini,
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("calc.ini")));
    // when the window starts, then it opens with an empty list.
    expectEmptyListAfterStart();
}

TEST_F(FormulaListWindow, TenMegabyteLineIsOneWholeItem) {
    // Given a calc.ini of one line of 10 MB,
    const QByteArray line = "A*2=" + QByteArray(10 * 1024 * 1024, 'x');
    QFile file(folder.filePath("calc.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(line + "\r\n"), line.size() + 2);
    file.close();
    // when the window starts and the drop-down list is opened,
    open();
    QComboBox* combo = window->formulaPage()->Combogs;
    window->page(7)->show();
    combo->showPopup();
    // then the list shows, and its item is the whole line.
    EXPECT_TRUE(combo->view()->isVisible());
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), QString::fromLatin1(line));
    combo->hidePopup();
}

TEST_F(FormulaListWindow, NoFileLeavesListEmpty) {
    EXPECT_EQ(window->formulaPage()->Combogs->count(), 0);
    EXPECT_EQ(window->formulaPage()->Combogs->currentText(), QStringLiteral("(A+100)*0.25+A/2"));
}

TEST_F(FormulaListWindow, ReadsCalcIniBesideProgram) {
    // Given a calc.ini in the program folder,
    QFile file(folder.filePath("calc.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gbk(QStringLiteral("  A*1.17=含税价  \r\n\r\nA*B\r\n")));
    file.close();
    // when the window starts,
    open();
    // then the list holds its items in file order and the formula stays.
    QComboBox* combo = window->formulaPage()->Combogs;
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("A*1.17=含税价"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("A*B"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("(A+100)*0.25+A/2"));
    EXPECT_EQ(window->appDir(), folder.path() + "/");
}

class FormulaListPopup : public WindowTest {
protected:
    // Starts the window with `items` in calc.ini and opens the formula box's
    // list with a click on its arrow.
    QWidget* openListOf(const QStringList& items) {
        QFile file(folder.filePath("calc.ini"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(items.join(QStringLiteral("\r\n")).toUtf8());
        file.close();
        open();
        window->showPage(7);
        combo = window->formulaPage()->Combogs;
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
        EXPECT_TRUE(QTest::qWaitFor([this] { return combo->view()->isVisible(); }, 2000));
        return combo->view()->window();
    }

    QString shown(int row) { return combo->model()->data(combo->model()->index(row, 0)).toString(); }

    // Whether a row's shown text fits the list's width.
    bool fitsList(int row) {
        return combo->view()->fontMetrics().horizontalAdvance(shown(row)) <=
               combo->view()->viewport()->width();
    }

    QRect screen() { return combo->screen()->availableGeometry(); }

    QComboBox* combo = nullptr;
};

TEST_F(FormulaListPopup, AsWideAsItsWidestItem) {
    // Given items wider than the formula box,
    QWidget* popup =
        openListOf({QStringLiteral("A*B"), QStringLiteral("A*1.17=不含税价换算含税价（增值税17%）"),
                    QStringLiteral("A*0.17/1.17=含税价中的增值税额（17%），按含税价倒算的税额"),
                    QStringLiteral("A*0.03/1.03=含税价中的增值税额（3%）")});
    // then the open list shows every item whole, inside the screen.
    EXPECT_GT(popup->width(), combo->width());
    for (int row = 0; row < combo->count(); ++row) EXPECT_TRUE(fitsList(row)) << shown(row).toStdString();
    EXPECT_TRUE(screen().contains(popup->geometry()));
    // No wider than the widest item needs.
    EXPECT_FALSE(shown(2).endsWith(QChar(0x2026)));
    EXPECT_LT(combo->view()->viewport()->width() - combo->view()->fontMetrics().horizontalAdvance(shown(2)),
              combo->view()->fontMetrics().averageCharWidth() * 4);
    combo->hidePopup();
}

TEST_F(FormulaListPopup, NoWiderThanTheScreen) {
    // Given an item far wider than the screen, shown cut at its start,
    const QString wide = QStringLiteral("A*2=") + QString(300, QChar(0x7A0E));  // 税
    QWidget* popup = openListOf({QStringLiteral("A*B"), wide});
    EXPECT_TRUE(shown(1).endsWith(QChar(0x2026)));
    EXPECT_EQ(combo->itemText(1), wide);
    // then the list is as wide as the screen and lies inside it.
    EXPECT_EQ(popup->width(), screen().width());
    EXPECT_TRUE(screen().contains(popup->geometry()));
    EXPECT_TRUE(fitsList(0));
    combo->hidePopup();
}

TEST_F(FormulaListPopup, ShortItemsKeepTheBoxWidth) {
    QWidget* popup = openListOf({QStringLiteral("A*B"), QStringLiteral("A+B")});
    EXPECT_EQ(popup->width(), combo->width());
    combo->hidePopup();
}

}  // namespace
}  // namespace vesmira
