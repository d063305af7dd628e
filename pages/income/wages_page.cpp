/*
 * Builds the wages page and ties it to a WageLedger held by reference, so the rows and the total
 * live outside the page's widgets. The calculate button runs Cmdjs0. Enter in the amount box runs
 * amountEntered, which also evaluates expressions and copies the rows to the clipboard. Both
 * refresh the button tooltip with the total before applying the page writes. The statistics panel
 * is created on first use by statisticsPanel, and all three statistics buttons route through
 * Labtj_Click by index.
 */
#include "pages/income/wages_page.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/line_ends.h"
#include "common/widgets/caption_label.h"
#include "common/widgets/enter_keys.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/qt_text.h"
#include "common/widgets/tab_order.h"
#include "common/widgets/text_box.h"
#include "pages/income/statistics_panel.h"
#include "pages/income/wage_rules.h"

namespace vesmira {

WagesPage::WagesPage(WageLedger& tj, QClipboard* clipboard, QWidget* parent)
    : CalculatorPage(QStringLiteral("工资、薪金所得"), {4695, 1305}, parent), tj_(tj), clipboard_(clipboard) {
    setToolTip(QString::fromUtf8(kSwitchHint));
    placeCaptionedBox(Labsd0[0], Textsd0[0], QStringLiteral("月实际收入额："), {480, 600, 1335, 255},
                      {1920, 600, 2295, 375}, this);
    Textsd0[0]->setToolTip(QStringLiteral("支持输入带“+、-、*、/、()”的表达式"));
    // An empty label beside the amount box; amountEntered shows an evaluated expression's value in
    // it.
    Labsd0[5] = placeLabel(QString(), {4515, 700, 1260, 255}, this);
    // The indices cross here: caption 1 goes with the deduction box Textsd0[2] and caption 2 with
    // the result box Textsd0[1], matching kWageDeductionBox and kWageResultBox.
    placeCaptionedBox(Labsd0[1], Textsd0[2], QStringLiteral("应减除费用额："), {480, 1200, 1455, 255},
                      {1920, 1200, 2295, 375}, this);
    Textsd0[2]->setText(QString::fromLatin1(kDefaultDeduction));
    placeCaptionedBox(Labsd0[2], Textsd0[1], QStringLiteral("应纳所得税额："), {480, 1800, 1455, 255},
                      {1920, 1800, 2295, 375}, this);
    Textsd0[1]->setReadOnly(true);
    Textsd0[1]->setToolTip(QStringLiteral("计算结果会自动存到剪贴板中，如果项数较多，可打开统计验算结果。"));
    Labsd0[3] = placeLabel(QStringLiteral("计算公式： \n"
                                          "     应纳税额＝（每月收入额 - 2000元）× 适用税率 - 速算扣除数 \n"
                                          "     * 外籍人员减除费用为2000+2800元\n"
                                          " \n"
                                          "适用税率： \n"
                                          "     5%至45%的九级超额累进税率"),
                           {480, 2400, 5535, 1290}, this);
    // The Tab order is amount, deduction, result, which differs from the array order.
    chainTabOrder({Textsd0[0], Textsd0[2], Textsd0[1]});
    connect(Labjs, &FlatButton::clicked, this, &WagesPage::Cmdjs0);
    // Only the amount box acts on Enter; the statistics view takes it as a new line.
    setEnterRules(
        {{Textsd0[0], OnEnter::Calculate}, {Textsd0[2], OnEnter::PassOn}, {Textsd0[1], OnEnter::PassOn}},
        [this] { amountEntered(); });

    // The statistics button sits on the page itself, so it exists before the panel does; index 2
    // leaves 0 and 1 to the panel's own buttons.
    Labtj[2] = new FlatButton(QStringLiteral("统计(&T)"), {4695, 1905}, this);
    connect(Labtj[2], &FlatButton::clicked, this, [this] { Labtj_Click(2); });
}

StatisticsPanel* WagesPage::statisticsPanel() {
    // The panel is built on the first call and then reused; after that its widgets are also
    // reachable through Labsd0[4], Labtj[0] and Labtj[1].
    if (Frametj) return Frametj;
    Frametj = new StatisticsPanel(this);
    Labsd0[4] = Frametj->Labsd0_4;
    Labtj[0] = Frametj->Labtj[0];
    Labtj[1] = Frametj->Labtj[1];
    // Each lambda captures its own j, so the two panel buttons reach Labtj_Click as 0 and 1.
    for (int j = 0; j < 2; ++j) connect(Labtj[j], &FlatButton::clicked, this, [this, j] { Labtj_Click(j); });
    connect(Frametj, &StatisticsPanel::surfaceHovered, this, &WagesPage::clearStatisticsHighlights);
    return Frametj;
}

void WagesPage::Cmdjs0() {
    const Calculation calculation =
        tj_.calculate(boxText(Textsd0[kWageAmountBox]), boxText(Textsd0[kWageDeductionBox]));
    // The tooltip is set before applyWithErrorBox, so it already reflects the ledger whether or
    // not an error box follows.
    showTotal();
    applyWithErrorBox(calculation, Textsd0);
}

void WagesPage::showTotal() { Labjs->setToolTip(qtText(tj_.totalTip())); }

void WagesPage::amountEntered() {
    const WageEntry entry = tj_.enter(boxText(Textsd0[kWageAmountBox]), boxText(Textsd0[kWageDeductionBox]));
    if (entry.evaluated) {
        // The box now shows the value instead of the expression, and the label beside it shows
        // that same value in full.
        Textsd0[0]->setText(QString::fromStdString(entry.amount));
        showWhole(Labsd0[5], Textsd0[0]->text());
    } else {
        // A plain amount empties the label, so it does not keep the last evaluated value.
        showWhole(Labsd0[5], QString());
    }
    // The handler goes on after an error box.
    showTotal();
    applyWithErrorBox(entry.calculation, Textsd0);
    // The clipboard receives every row collected so far, not only the new one.
    clipboard_->clear();
    clipboard_->setText(QString::fromStdString(tj_.tjText()));
    // Emptying the amount box readies it for the next wage; the amount stays in the row and, if
    // evaluated, in the label.
    Textsd0[0]->clear();
}

void WagesPage::Labtj_Click(int j) {
    StatisticsPanel* panel = statisticsPanel();
    switch (j) {
        case 0:
            // The view is cleared separately here, because with no rows statisticsView returns
            // nothing and the view would keep its old text.
            tj_.clear();
            showTotal();
            panel->Textsd0_3->clear();
            break;
        case 1:
            panel->hide();
            break;
        case 2:
            panel->show();
            // raise puts the panel above the page's controls, which it covers.
            panel->raise();
            if (const auto view = statisticsView(tj_.tjText(), tj_.totalTip()))
                panel->Textsd0_3->setPlainText(QString::fromStdString(withLineFeeds(*view)));
            break;
    }
}

void WagesPage::clearStatisticsHighlights() {
    // Labtj[0] and Labtj[1] are set only when statisticsPanel first builds the panel, so they may
    // be null here.
    for (FlatButton* button : Labtj)
        if (button) button->setHighlighted(false);
}

// deduction and setDeduction give outside code read and write access to the deduction box's text.
QString WagesPage::deduction() const { return Textsd0[2]->text(); }

void WagesPage::setDeduction(const QString& text) { Textsd0[2]->setText(text); }

}  // namespace vesmira
