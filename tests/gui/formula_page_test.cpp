#include "pages/other/formula_page.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <ostream>

#include "tests/case_name.h"
#include "tests/gui/page_fixture.h"

namespace vesmira {
namespace {

const QString kError = QStringLiteral("公式有错误");

class FormulaPageTest : public PageTest<FormulaPage, 7> {
protected:
    // Restarts the window with a calc.ini of these lines beside the program.
    void openWithList(const QByteArray& lines) {
        QFile file(folder.filePath("calc.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
        file.close();
        open();
        QTest::keyClick(window.get(), Qt::Key_F9);
        page = window->formulaPage();
    }

    QLineEdit* a() { return page->Textsd7[0]; }
    QLineEdit* b() { return page->Textsd7[1]; }
    QLineEdit* result() { return page->Textsd7[2]; }
    QComboBox* combo() { return page->Combogs; }

    // Types after what the box holds.
    static void append(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClicks(box, text);
    }

    // Types a new formula into the formula box, replacing the old one. Chinese
    // text comes from the input method, as committed text.
    void typeFormula(const QString& text) {
        combo()->setFocus();
        combo()->lineEdit()->selectAll();
        for (QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClicks(combo(), QString(c));
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QApplication::sendEvent(combo()->lineEdit(), &commit);
            }
        }
    }
};

TEST_F(FormulaPageTest, ShowsControlsAndStartState) {
    ASSERT_EQ(visiblePage(), 7);
    EXPECT_EQ(page->title(), QStringLiteral("万能换算器"));
    EXPECT_EQ(page->Labsd7[0]->text(), QStringLiteral("变 量 A ："));
    EXPECT_EQ(page->Labsd7[1]->text(), QStringLiteral("变 量 B ："));
    EXPECT_EQ(page->Labsd7[2]->text(), QStringLiteral("换算公式："));
    EXPECT_EQ(page->Labsd7[3]->text(), QStringLiteral("换算结果："));
    EXPECT_EQ(shownText(page->Labsd7[4]),
              QStringLiteral("使用提示：  换算公式支持的计算符号有加“+”、减“-”、\n"
                             "             乘“*”、除“\\”、括号“()”，变量符只支\n"
                             "             持“A”和“B”，公式中可多次使用变量符，\n"
                             "             换算公式列表可自定义，保存在安装目录中的\n"
                             "             calc.ini文件中。"));
    EXPECT_EQ(combo()->currentText(), QStringLiteral("(A+100)*0.25+A/2"));
    EXPECT_TRUE(combo()->isEditable());
    // Box B starts enabled although the default formula has no B.
    EXPECT_TRUE(b()->isEnabled());
    for (QLineEdit* box : page->Textsd7) EXPECT_EQ(box->text(), QString());
}

TEST_F(FormulaPageTest, TabOrderIsABFormulaResult) {
    a()->setFocus();
    QTest::keyClick(a(), Qt::Key_Tab);
    EXPECT_TRUE(b()->hasFocus());
    QTest::keyClick(b(), Qt::Key_Tab);
    EXPECT_TRUE(combo()->hasFocus());
    QTest::keyClick(combo(), Qt::Key_Tab);
    EXPECT_TRUE(result()->hasFocus());
}

struct TypedCase {
    const char* name;
    const char* a;
    const char* result;
};

// The row's name in test listings and failures.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

const TypedCase kTypedCases[] = {
    {"four", "4", "28"},
    {"ten", "10", "32.5"},
    {"half", "0.5", "25.375"},
    {"exponent", "1e3", "775"},
    {"blanks_around", "  4  ", "28"},
    {"minus_three", "-3", "公式有错误"},
    {"letters", "x", "公式有错误"},
};

class FormulaTypedA : public FormulaPageTest, public testing::WithParamInterface<TypedCase> {};

TEST_P(FormulaTypedA, ResultFollowsBoxA) {
    append(a(), QString::fromUtf8(GetParam().a));
    EXPECT_EQ(result()->text(), QString::fromUtf8(GetParam().result));
    EXPECT_TRUE(a()->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(DefaultFormula, FormulaTypedA, testing::ValuesIn(kTypedCases), caseName<TypedCase>);

TEST_F(FormulaPageTest, ResultFollowsEachKeystroke) {
    a()->setFocus();
    QTest::keyClick(a(), Qt::Key_1);
    EXPECT_EQ(result()->text(), QStringLiteral("25.75"));
    QTest::keyClick(a(), Qt::Key_2);
    EXPECT_EQ(result()->text(), QStringLiteral("34"));
    // Emptying box A is an error.
    QTest::keyClick(a(), Qt::Key_Backspace);
    QTest::keyClick(a(), Qt::Key_Backspace);
    EXPECT_EQ(result()->text(), kError);
}

TEST_F(FormulaPageTest, FormulaWithBWaitsForEnterInB) {
    typeFormula("A*B");
    // Typing in the formula box evaluates nothing.
    EXPECT_EQ(result()->text(), QString());
    // Given the formula A*B, a keystroke in box A hands the focus to box B;
    append(a(), "3");
    EXPECT_TRUE(b()->hasFocus());
    EXPECT_EQ(result()->text(), QString());
    // keystrokes in box B change nothing, and the focus stays;
    QTest::keyClicks(b(), "4");
    EXPECT_TRUE(b()->hasFocus());
    EXPECT_EQ(result()->text(), QString());
    // Enter in box B evaluates and returns to box A.
    QTest::keyClick(b(), Qt::Key_Return);
    EXPECT_EQ(result()->text(), QStringLiteral("12"));
    EXPECT_TRUE(a()->hasFocus());
    EXPECT_EQ(a()->text(), QStringLiteral("3"));
    EXPECT_EQ(b()->text(), QStringLiteral("4"));
}

TEST_F(FormulaPageTest, LowerCaseVariables) {
    typeFormula("a*b");
    append(a(), "3");
    QTest::keyClicks(b(), "4");
    QTest::keyClick(b(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(result()->text(), QStringLiteral("12"));
}

TEST_F(FormulaPageTest, BInTextOfAIsReplacedToo) {
    typeFormula("A+B");
    append(a(), "b");
    QTest::keyClicks(b(), "2");
    QTest::keyClick(b(), Qt::Key_Return);
    EXPECT_EQ(result()->text(), QStringLiteral("4"));
}

TEST_F(FormulaPageTest, BackslashIsNoDivision) {
    typeFormula("A\\2");
    append(a(), "4");
    EXPECT_EQ(result()->text(), kError);
}

TEST_F(FormulaPageTest, ButtonWithBOnlyMovesFocusToB) {
    append(a(), "3");
    typeFormula("A*B");
    result()->setText("kept");
    click(page->Labjs);
    EXPECT_TRUE(b()->hasFocus());
    EXPECT_EQ(result()->text(), QStringLiteral("kept"));
}

TEST_F(FormulaPageTest, ButtonWithoutBEvaluates) {
    append(a(), "4");
    result()->clear();
    click(page->Labjs);
    EXPECT_EQ(result()->text(), QStringLiteral("28"));
    EXPECT_TRUE(a()->hasFocus());
}

TEST_F(FormulaPageTest, ChangeOfBWithoutBEvaluatesAAndReturnsToA) {
    append(a(), "4");
    result()->setText("old");
    // Box B is still enabled at start-up; a keystroke there evaluates with A alone.
    append(b(), "9");
    EXPECT_EQ(result()->text(), QStringLiteral("28"));
    EXPECT_TRUE(a()->hasFocus());
}

TEST_F(FormulaPageTest, EnterInEachBox) {
    append(a(), "4");
    result()->setText("old");
    // Without B: Enter in A evaluates and keeps the focus in A,
    QTest::keyClick(a(), Qt::Key_Return);
    EXPECT_EQ(result()->text(), QStringLiteral("28"));
    EXPECT_TRUE(a()->hasFocus());
    // Enter in B only goes back to A,
    result()->setText("old");
    b()->setFocus();
    QTest::keyClick(b(), Qt::Key_Return);
    EXPECT_TRUE(a()->hasFocus());
    EXPECT_EQ(result()->text(), QStringLiteral("old"));
    // and Enter in the result goes back to A.
    result()->setFocus();
    QTest::keyClick(result(), Qt::Key_Return);
    EXPECT_TRUE(a()->hasFocus());

    // With B: Enter in A goes to B, Enter in the result does nothing.
    typeFormula("A*B");
    a()->setFocus();
    QTest::keyClick(a(), Qt::Key_Return);
    EXPECT_TRUE(b()->hasFocus());
    result()->setFocus();
    QTest::keyClick(result(), Qt::Key_Return);
    EXPECT_TRUE(result()->hasFocus());
    EXPECT_EQ(result()->text(), QStringLiteral("old"));
}

TEST_F(FormulaPageTest, LeavingFormulaBoxSetsBoxB) {
    // Given the default formula, leaving the formula box disables box B;
    combo()->setFocus();
    QTest::keyClick(combo(), Qt::Key_Tab);
    EXPECT_FALSE(b()->isEnabled());
    // a formula with b enables it again when the formula box is left.
    typeFormula("a*b");
    EXPECT_FALSE(b()->isEnabled());
    a()->setFocus();
    EXPECT_TRUE(b()->isEnabled());
}

TEST_F(FormulaPageTest, DisabledBoxBTakesNoFocus) {
    // Given box B disabled by the default formula,
    combo()->setFocus();
    a()->setFocus();
    ASSERT_FALSE(b()->isEnabled());
    // when a formula with B is typed and the button pressed without leaving
    // the formula box, the focus cannot go to box B and nothing else happens.
    typeFormula("A*B");
    click(page->Labjs);
    EXPECT_TRUE(combo()->hasFocus());
    EXPECT_EQ(result()->text(), QString());
}

TEST_F(FormulaPageTest, TypedFormulaIsNotCompleted) {
    openWithList("A*B=单价乘数量\r\nA*2=double\r\n");
    typeFormula("A*");
    EXPECT_EQ(combo()->currentText(), QStringLiteral("A*"));
    QTest::keyClicks(combo(), "B");
    EXPECT_EQ(combo()->currentText(), QStringLiteral("A*B"));
    // Enter in the formula box takes no item either.
    QTest::keyClick(combo(), Qt::Key_Return);
    EXPECT_EQ(combo()->currentText(), QStringLiteral("A*B"));
    append(a(), "3");
    QTest::keyClicks(b(), "4");
    QTest::keyClick(b(), Qt::Key_Return);
    EXPECT_EQ(result()->text(), QStringLiteral("12"));
}

TEST_F(FormulaPageTest, FullItemTypedStaysWhole) {
    openWithList("A*B=单价乘数量\r\n");
    typeFormula(QStringLiteral("A*B=单价乘数量"));
    QTest::keyClick(combo(), Qt::Key_Return);
    EXPECT_EQ(combo()->currentText(), QStringLiteral("A*B=单价乘数量"));
}

TEST_F(FormulaPageTest, PickedItemKeepsTextBeforeEquals) {
    openWithList("A*1.17=含税价\r\n=only a label\r\nA/12\r\nA*B=单价=数量\r\n");
    ASSERT_EQ(combo()->count(), 4);
    combo()->setFocus();
    // Each arrow key picks the next item of the list.
    const char* formulas[] = {"A*1.17", "", "A/12", "A*B"};
    for (const char* formula : formulas) {
        QTest::keyClick(combo(), Qt::Key_Down);
        EXPECT_EQ(combo()->currentText(), QString::fromUtf8(formula));
    }
    // Picking evaluates nothing.
    EXPECT_EQ(result()->text(), QString());
}

TEST_F(FormulaPageTest, ItemPickedFromOpenList) {
    openWithList("A*1.17=含税价\r\nA*2=double\r\n");
    append(a(), "100");
    ASSERT_EQ(result()->text(), QStringLiteral("100"));
    // Given the list opened,
    combo()->setFocus();
    combo()->showPopup();
    QAbstractItemView* list = combo()->view();
    ASSERT_TRUE(list->isVisible());
    // when the second item is chosen,
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // then the formula box holds its formula, box B stays as it was, and the
    // new formula waits for the next change.
    EXPECT_EQ(combo()->currentText(), QStringLiteral("A*2"));
    EXPECT_EQ(result()->text(), QStringLiteral("100"));
    EXPECT_TRUE(b()->isEnabled());
    append(a(), "0");
    EXPECT_EQ(result()->text(), QStringLiteral("2000"));
}

}  // namespace
}  // namespace vesmira
