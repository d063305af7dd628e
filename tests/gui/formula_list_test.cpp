#include "app/formula_list.h"

#include <QComboBox>
#include <QFile>
#include <QStringEncoder>

#include "pages/other/formula_page.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {
namespace {

struct ListCase {
    const char* name;
    QByteArray bytes;
    QStringList items;
};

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
    EXPECT_EQ(readFormulaList(QStringLiteral("/nonexistent/calc.ini")), QStringList());
}

TEST(FormulaItems, HundredThousandLines) {
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i) bytes += "A*" + QByteArray::number(i) + "\r\n";
    const QStringList items = formulaItems(bytes);
    ASSERT_EQ(items.size(), 100000);
    EXPECT_EQ(items.back(), QStringLiteral("A*99999"));
}

using FormulaListWindow = WindowTest;

TEST_F(FormulaListWindow, NoFileLeavesListEmpty) {
    EXPECT_EQ(window->formulaPage->Combogs->count(), 0);
    EXPECT_EQ(window->formulaPage->Combogs->currentText(), QStringLiteral("(A+100)*0.25+A/2"));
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
    QComboBox* combo = window->formulaPage->Combogs;
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("A*1.17=含税价"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("A*B"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("(A+100)*0.25+A/2"));
    EXPECT_EQ(window->state.appDir, folder.path() + "/");
}

}  // namespace
}  // namespace vesmira
