/*
 * Drives the wages tax page through its window fixture and checks what each input path leaves
 * behind: the result box, the ledger rows, the clipboard, the evaluated-amount label and the
 * running total kept in the Labjs button's tooltip. Enter in the amount box evaluates the
 * expression, appends a full row, copies the rows to the clipboard and empties the box. Clicking
 * Labjs reads only the leading number and appends a row whose income column is empty. The
 * statistics panel, opened with Labtj[2], shows a snapshot of the rows and total; Labtj[0] clears
 * them and Labtj[1] hides the panel. Expected taxes follow (amount − deduction) × rate − quick
 * deduction; for example, 5000 gives 3000 × 0.15 − 125 = 325.
 */
#include <QLabel>
#include <QPlainTextEdit>

#include "common/widgets/twips.h"
#include "pages/income/statistics_panel.h"
#include "tests/case_name.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {
namespace {

// Adds readers for the state the tests compare, so each check reads the same source the page
// writes to: the clipboard, the button tooltip, the statistics text and the ledger.
class WagesPageTest : public WindowTest {
protected:
    QString clipboardText() { return QGuiApplication::clipboard()->text(); }
    // The running total lives in the calculate button's tooltip, which stays empty until the first
    // calculation and again after clearing.
    QString totalTip() { return wages().Labjs->toolTip(); }
    QString view() { return wages().statisticsPanel()->Textsd0_3->toPlainText(); }
    // Each ledger row holds income, rate, quick deduction and tax joined by tabs and ends in \r\n;
    // this text is what Enter copies.
    QString rows() { return QString::fromStdString(window->wageLedger().tjText()); }
};

TEST_F(WagesPageTest, ShowsControlTexts) {
    EXPECT_EQ(wages().Labsd0[0]->text(), QStringLiteral("月实际收入额："));
    EXPECT_EQ(wages().Labsd0[1]->text(), QStringLiteral("应减除费用额："));
    EXPECT_EQ(wages().Labsd0[2]->text(), QStringLiteral("应纳所得税额："));
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("2000"));
    EXPECT_TRUE(resultBox()->isReadOnly());
    EXPECT_EQ(amountBox()->toolTip(), QStringLiteral("支持输入带“+、-、*、/、()”的表达式"));
    EXPECT_EQ(resultBox()->toolTip(),
              QStringLiteral("计算结果会自动存到剪贴板中，如果项数较多，可打开统计验算结果。"));
    EXPECT_EQ(shownText(wages().Labsd0[3]),
              QStringLiteral(
                  "计算公式： \n     应纳税额＝（每月收入额 - 2000元）× 适用税率 - 速算扣除数 \n"
                  "     * 外籍人员减除费用为2000+2800元\n \n适用税率： \n     5%至45%的九级超额累进税率"));
    wages().statisticsPanel();
    EXPECT_EQ(
        shownText(wages().Labsd0[4]),
        QStringLiteral(
            "操作提示：     \n     如果你的个人所得税申报表是用 EXCEL制作的，那么你可以将左边结果直接复制到 "
            "EXCEL表格中。"));
    EXPECT_EQ(wages().Labtj[2]->caption(), QStringLiteral("统计(&T)"));
    EXPECT_EQ(wages().Labtj[0]->caption(), QStringLiteral("清零(&K)"));
    EXPECT_EQ(wages().Labtj[1]->caption(), QStringLiteral("返回(&B)"));
    // Before any calculation there is no total, so the tooltip is empty rather than showing zero.
    EXPECT_EQ(totalTip(), QString());
    EXPECT_FALSE(wages().Frametj->isVisible());
}

TEST_F(WagesPageTest, TabMovesAmountDeductionResult) {
    // Given the focus in the amount box, Tab goes to the deduction, then the result.
    amountBox()->setFocus();
    QTest::keyClick(amountBox(), Qt::Key_Tab);
    EXPECT_TRUE(deductionBox()->hasFocus());
    QTest::keyClick(deductionBox(), Qt::Key_Tab);
    EXPECT_TRUE(resultBox()->hasFocus());
}

TEST_F(WagesPageTest, EnterWithAmountComputesCopiesAndEmpties) {
    // 5000 − 2000 = 3000 falls in the 15% bracket: 3000 × 0.15 − 125 = 325. The label beside the
    // box stays empty because the text was a plain amount.
    enterAmount("5000");
    EXPECT_EQ(resultBox()->text(), QStringLiteral("325.00"));
    EXPECT_EQ(rows(), QStringLiteral("5000\t0.15\t125\t325.00\r\n"));
    EXPECT_EQ(clipboardText(), rows());
    EXPECT_EQ(amountBox()->text(), QString());
    EXPECT_EQ(wages().Labsd0[5]->text(), QString());
    EXPECT_EQ(totalTip(), QStringLiteral("累计应纳税额为：325"));
}

TEST_F(WagesPageTest, EnterEvaluatesExpressionFirst) {
    // The expression is evaluated to 5000 before the tax is worked out, and the evaluated value is
    // shown in Labsd0[5].
    enterAmount("4000+1000");
    EXPECT_EQ(resultBox()->text(), QStringLiteral("325.00"));
    EXPECT_EQ(wages().Labsd0[5]->text(), QStringLiteral("5000"));
    EXPECT_EQ(clipboardText(), QStringLiteral("5000\t0.15\t125\t325.00\r\n"));
    // The label keeps the evaluated amount; a plain amount empties it.
    enterAmount("2500");
    EXPECT_EQ(wages().Labsd0[5]->text(), QString());
}

TEST_F(WagesPageTest, EnterWithBadExpressionCountsAsZero) {
    // "5000-" fails to evaluate, so the error text takes the income column and the tax is worked
    // out from zero.
    enterAmount("5000-");
    EXPECT_EQ(wages().Labsd0[5]->text(), QStringLiteral("公式有错误"));
    EXPECT_EQ(rows(), QStringLiteral("公式有错误\t0.00\t0\t0.00\r\n"));
}

TEST_F(WagesPageTest, ButtonComputesWithoutEvaluatingOrCopying) {
    // Given an expression typed and something else on the clipboard,
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClicks(amountBox(), "4000+1000");
    // when the flat button is clicked,
    click(wages().Labjs);
    // then only the leading 4000 counts, the row has no income and nothing else moves.
    EXPECT_EQ(resultBox()->text(), QStringLiteral("175.00"));
    // Only the leading 4000 is read: 2000 × 0.10 − 25 = 175. The income column is left empty.
    EXPECT_EQ(rows(), QStringLiteral("\t0.10\t25\t175.00\r\n"));
    EXPECT_EQ(clipboardText(), QStringLiteral("before"));
    EXPECT_EQ(amountBox()->text(), QStringLiteral("4000+1000"));
    EXPECT_EQ(totalTip(), QStringLiteral("累计应纳税额为：175"));
}

TEST_F(WagesPageTest, ButtonAfterEnterLeavesClipboardAtLastEnter) {
    enterAmount("5000");
    click(wages().Labjs);
    EXPECT_EQ(clipboardText(), QStringLiteral("5000\t0.15\t125\t325.00\r\n"));
    // The second click reads the emptied box, so it appends a zero row with no income, while the
    // clipboard keeps the row copied by Enter.
    EXPECT_EQ(rows(), QStringLiteral("5000\t0.15\t125\t325.00\r\n\t0.00\t0\t0.00\r\n"));
}

TEST_F(WagesPageTest, BracketBounds) {
    struct Case {
        const char* amount;
        const char* row;
    };
    // These cases sit on bracket edges. 2500 leaves 500 taxed at 5%. One cent more moves to 10%
    // with a quick deduction of 25: 500.01 × 0.10 − 25 = 25.001, shown as 25.00. Likewise,
    // 100000.01 × 0.45 − 15375 = 29625.0045 matches 100000 × 0.40 − 10375, so the brackets meet
    // without a jump. 2000 and "abc" give zero tax.
    const Case cases[] = {
        {"2500", "2500\t0.05\t0\t25.00\r\n"},
        {"2500.01", "2500.01\t0.10\t25\t25.00\r\n"},
        {"102000", "102000\t0.40\t10375\t29625.00\r\n"},
        {"102000.01", "102000.01\t0.45\t15375\t29625.00\r\n"},
        {"2000", "2000\t0.00\t0\t0.00\r\n"},
        {"abc", "abc\t0.00\t0\t0.00\r\n"},
    };
    for (const Case& c : cases) {
        // Clearing between cases lets each row be compared on its own.
        window->wageLedger().clear();
        enterAmount(c.amount);
        EXPECT_EQ(rows(), QString::fromUtf8(c.row)) << c.amount;
    }
}

TEST_F(WagesPageTest, RunningTotalInTooltip) {
    enterAmount("5000");
    enterAmount("2500");
    // The total is 325 + 25.
    EXPECT_EQ(totalTip(), QStringLiteral("累计应纳税额为：350"));
    enterAmount("2527.01");
    // 527.01 × 0.10 − 25 = 27.701. The expected 377.7 matches adding the two-place tax 27.70, not
    // 27.701.
    EXPECT_EQ(totalTip(), QStringLiteral("累计应纳税额为：377.7"));
}

TEST_F(WagesPageTest, DeductionIsReadNotEvaluated) {
    deductionBox()->setText("2000+2800");
    // The deduction box is read up to the first non-number, giving 2000: 2800 × 0.15 − 125 = 295.
    // Evaluating it to 4800 would give zero tax.
    enterAmount("4800");
    EXPECT_EQ(resultBox()->text(), QStringLiteral("295.00"));
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("2000+2800"));
}

TEST_F(WagesPageTest, EnterInOtherBoxesDoesNothing) {
    QTest::keyClick(deductionBox(), Qt::Key_Return);
    QTest::keyClick(resultBox(), Qt::Key_Return);
    // Return outside the amount box neither appends a row nor fills the result.
    EXPECT_EQ(rows(), QString());
    EXPECT_EQ(resultBox()->text(), QString());
}

TEST_F(WagesPageTest, DoubleClickOnButtonIsOneClick) {
    // A double click on "计算(&S)" adds one row and counts the tax once.
    amountBox()->setText("5000");
    // Only one row is appended, with an empty income column as for any button calculation.
    doubleClick(wages().Labjs);
    EXPECT_EQ(rows(), QStringLiteral("\t0.15\t125\t325.00\r\n"));
    EXPECT_EQ(totalTip(), QStringLiteral("累计应纳税额为：325"));
}

TEST_F(WagesPageTest, EnterKeysThatCount) {
    // Return and the keypad's Enter, alone or with Shift, are Enter;
    // with Ctrl it is another character and does nothing.
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool computes;
    };
    const Case cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, true},
        {"Shift+keypad Enter", Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, true},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false},
        {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, false},
        {"Alt+Return", Qt::Key_Return, Qt::AltModifier, false},
    };
    for (const Case& c : cases) {
        // Ledger, clipboard marker, focus and text are reset for each case, so a key that does
        // nothing leaves all three checks at their starting values.
        window->wageLedger().clear();
        QGuiApplication::clipboard()->setText("before");
        amountBox()->setFocus();
        amountBox()->setText("5000");
        QTest::keyClick(amountBox(), c.key, c.modifiers);
        EXPECT_EQ(rows(), c.computes ? QStringLiteral("5000\t0.15\t125\t325.00\r\n") : QString()) << c.name;
        EXPECT_EQ(clipboardText(), c.computes ? rows() : QStringLiteral("before")) << c.name;
        EXPECT_EQ(amountBox()->text(), c.computes ? QString() : QStringLiteral("5000")) << c.name;
    }
}

TEST_F(WagesPageTest, EnterInStatisticsViewIsANewLine) {
    click(wages().Labtj[2]);
    wages().Frametj->Textsd0_3->setFocus();
    QTest::keyClicks(wages().Frametj->Textsd0_3, "a");
    // Inside the statistics view, Return inserts a newline and does not start a calculation; the
    // ledger stays empty.
    QTest::keyClick(wages().Frametj->Textsd0_3, Qt::Key_Return);
    QTest::keyClicks(wages().Frametj->Textsd0_3, "b");
    EXPECT_EQ(view(), QStringLiteral("a\nb"));
    EXPECT_EQ(rows(), QString());
}

TEST_F(WagesPageTest, TotalOverflowShowsErrorAndKeepsPartialRow) {
    enterAmount("40000000");  // 17983725.00
    // The next tax would take the total above 21474836.47.
    const SeenBox seen = closeMessageBox([&] { enterAmount("10000000"); });
    EXPECT_EQ(seen.title, QStringLiteral("提示"));
    EXPECT_EQ(seen.text, QStringLiteral("输入数据不完整，请重输......"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(resultBox()->text(), QStringLiteral("4483725.00"));
    const QString partial = QStringLiteral("40000000\t0.45\t15375\t17983725.00\r\n10000000\t0.45\t15375");
    EXPECT_EQ(rows(), partial);
    EXPECT_EQ(totalTip(), QStringLiteral("累计应纳税额为：17983725"));
    // The Enter handler goes on after the box.
    EXPECT_EQ(clipboardText(), partial);
    EXPECT_EQ(amountBox()->text(), QString());
}

TEST_F(WagesPageTest, AmountBeyondDoubleShowsError) {
    enterAmount("5000");
    // 1e400 does not fit a double. The row gets only the typed text, while the result box and
    // total keep their earlier values.
    closeMessageBox([&] { enterAmount("1e400"); });
    EXPECT_EQ(resultBox()->text(), QStringLiteral("325.00"));
    EXPECT_EQ(rows(), QStringLiteral("5000\t0.15\t125\t325.00\r\n1e400"));
    EXPECT_EQ(totalTip(), QStringLiteral("累计应纳税额为：325"));
}

TEST_F(WagesPageTest, StatisticsBeforeAnyCalculationIsEmpty) {
    click(wages().Labtj[2]);
    EXPECT_TRUE(wages().Frametj->isVisible());
    EXPECT_EQ(view(), QString());
}

TEST_F(WagesPageTest, StatisticsShowRowsAndTotal) {
    enterAmount("5000");
    click(wages().Labtj[2]);
    // The view shows a header, then the rows, a blank line, a dashed line and the total.
    EXPECT_EQ(view(), QStringLiteral("收入    税率    扣除     税额\n5000\t0.15\t125\t325.00\n\n-----------\n"
                                     "累计应纳税额为：325"));
    click(wages().Labtj[1]);
    EXPECT_FALSE(wages().Frametj->isVisible());
}

TEST_F(WagesPageTest, ButtonRowStartsWithTab) {
    click(wages().Labjs);
    click(wages().Labtj[2]);
    // A button row starts with a tab because its income column is empty.
    EXPECT_TRUE(view().contains(QStringLiteral("\n\t0.00\t0\t0.00\n")));
}

TEST_F(WagesPageTest, ClearEmptiesRowsTotalAndView) {
    enterAmount("5000");
    click(wages().Labtj[2]);
    // Clearing empties rows, total and view, but keeps the panel open and leaves the result box as
    // it was.
    click(wages().Labtj[0]);
    EXPECT_TRUE(wages().Frametj->isVisible());
    EXPECT_EQ(view(), QString());
    EXPECT_EQ(totalTip(), QString());
    EXPECT_EQ(rows(), QString());
    EXPECT_EQ(resultBox()->text(), QStringLiteral("325.00"));
    // The next calculation starts a new total.
    enterAmount("2500");
    EXPECT_EQ(totalTip(), QStringLiteral("累计应纳税额为：25"));
    click(wages().Labtj[2]);
    EXPECT_TRUE(view().startsWith(QStringLiteral("收入    税率    扣除     税额\n2500\t")));
}

TEST_F(WagesPageTest, ViewIsSnapshotUntilShownAgain) {
    enterAmount("5000");
    click(wages().Labtj[2]);
    const QString shown = view();
    // Enter while the panel is shown changes the rows but not the view.
    enterAmount("2500");
    // The view is filled when the panel is shown, so later rows appear only after it is shown
    // again.
    EXPECT_EQ(view(), shown);
    click(wages().Labtj[2]);
    EXPECT_TRUE(view().endsWith(QStringLiteral("累计应纳税额为：350")));
}

TEST_F(WagesPageTest, TypedViewTextStaysWithoutRows) {
    click(wages().Labtj[2]);
    QTest::keyClicks(wages().Frametj->Textsd0_3, "note");
    QTest::keyClick(wages().Frametj->Textsd0_3, Qt::Key_Return);
    click(wages().Labtj[1]);
    click(wages().Labtj[2]);
    // With no rows, showing the panel again keeps the typed text. Once a row exists, the view is
    // rebuilt starting from the header.
    EXPECT_EQ(view(), QStringLiteral("note\n"));
    enterAmount("5000");
    click(wages().Labtj[2]);
    EXPECT_TRUE(view().startsWith(QStringLiteral("收入")));
}

// An expression whose value is wider than the label beside the amount box.
struct EvaluatedAmount {
    std::string name;
    // typed goes into the amount box; value is the evaluated text the row must begin with and the
    // label must show whole or cut.
    const char* typed;
    const char* value;
};

class WagesEvaluatedAmount : public WagesPageTest, public testing::WithParamInterface<EvaluatedAmount> {};

TEST_P(WagesEvaluatedAmount, ShownWholeOrVisiblyCut) {
    const EvaluatedAmount& c = GetParam();
    QLabel* label = wages().Labsd0[5];
    enterAmount(c.typed);
    const QString value = QString::fromUtf8(c.value);
    // This is an assertion so that the label checks below never run against a wrong value.
    ASSERT_TRUE(rows().startsWith(value + u'\t')) << rows().toStdString();
    // Both outcomes pass: the value either fits whole or is cut with an ellipsis and keeps the
    // full text in the tooltip.
    if (label->text() == value) {
        // Whole, in a font that fits it into the label, with no tooltip.
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(value), label->contentsRect().width());
        EXPECT_EQ(label->toolTip(), QString());
    } else {
        // Cut with a visible "…", the whole value in the tooltip.
        EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
        EXPECT_TRUE(value.startsWith(label->text().chopped(1)));
        EXPECT_EQ(label->toolTip(), value);
    }
    // Whatever the text, the label keeps its fixed place and size.
    EXPECT_EQ(label->geometry(), px(QRect(4515, 700, 1260, 255)));
    // A short value afterwards shows in the window font without a tooltip.
    enterAmount("4000+1000");
    EXPECT_EQ(label->text(), QStringLiteral("5000"));
    // Any smaller font used to fit a long value is dropped again, returning to 9 points.
    EXPECT_EQ(label->font().pointSizeF(), 9);
    EXPECT_EQ(label->toolTip(), QString());
}

// The cases cover a long decimal, a value with no leading zero, a negative one, exponent form and
// the error text.
INSTANTIATE_TEST_SUITE_P(WagesPage, WagesEvaluatedAmount,
                         testing::Values(EvaluatedAmount{"ThirdOfTenThousand", "10000/3", "3333.33333333333"},
                                         EvaluatedAmount{"Seventh", "1/7", ".142857142857143"},
                                         EvaluatedAmount{"NegativeSeventh", "0-1/7", "-.142857142857143"},
                                         EvaluatedAmount{"SmallExponent", "0-1/3000000",
                                                         "-3.33333333333333E-07"},
                                         EvaluatedAmount{"ErrorText", "5000-", "公式有错误"}),
                         caseName<EvaluatedAmount>);

}  // namespace
}  // namespace vesmira
