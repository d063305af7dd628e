#include "pages/income/wages_page.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/flat_button.h"
#include "common/box_font.h"
#include "common/caption_label.h"
#include "common/error_box.h"
#include "common/line_ends.h"
#include "common/twips.h"
#include "compute/evaluate.h"
#include "pages/income/statistics_panel.h"
#include "pages/income/wage_tax.h"

namespace vesmira {

namespace {

QLineEdit* box(QPoint twips, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(px(twips.x()), px(twips.y()), px(2295), px(375));
    edit->setFont(boxFont());
    return edit;
}

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

WagesPage::WagesPage(WageLedger& ledger, QClipboard* clipboard, QWidget* parent)
    : CalculatorPage(QStringLiteral("工资、薪金所得"), {4695, 1305}, {4560, 1200}, parent),
      ledger_(ledger),
      clipboard_(clipboard) {
    setToolTip(QString::fromUtf8(kSwitchHint));
    Labsd0[0] = placeLabel(QStringLiteral("月实际收入额："), {480, 600, 1335, 255}, this);
    Textsd0[0] = box({1920, 600}, this);
    Textsd0[0]->setToolTip(QStringLiteral("支持输入带“+、-、*、/、()”的表达式"));
    Labsd0[5] = placeLabel(QString(), {4515, 700, 1260, 255}, this);
    Labsd0[1] = placeLabel(QStringLiteral("应减除费用额："), {480, 1200, 1455, 255}, this);
    Textsd0[2] = box({1920, 1200}, this);
    Textsd0[2]->setText(QStringLiteral("2000"));
    Labsd0[2] = placeLabel(QStringLiteral("应纳所得税额："), {480, 1800, 1455, 255}, this);
    Textsd0[1] = box({1920, 1800}, this);
    Textsd0[1]->setReadOnly(true);
    Textsd0[1]->setToolTip(QStringLiteral("计算结果会自动存到剪贴板中，如果项数较多，可打开统计验算结果。"));
    Labsd0[3] = placeLabel(QStringLiteral("计算公式： \n"
                                          "     应纳税额＝（每月收入额 - 2000元）× 适用税率 - 速算扣除数 \n"
                                          "     * 外籍人员减除费用为2000+2800元\n"
                                          " \n"
                                          "适用税率： \n"
                                          "     5%至45%的九级超额累进税率"),
                           {480, 2400, 5535, 1290}, this);
    setTabOrder(Textsd0[0], Textsd0[2]);
    setTabOrder(Textsd0[2], Textsd0[1]);

    Labtj[2] = new FlatButton(QStringLiteral("统计(&T)"), {4695, 1905}, {4560, 1800}, this);
    Frametj = new StatisticsPanel(this);
    Labsd0[4] = Frametj->Labsd0_4;
    Labtj[0] = Frametj->Labtj[0];
    Labtj[1] = Frametj->Labtj[1];
    for (int j = 0; j < 3; ++j) connect(Labtj[j], &FlatButton::clicked, this, [this, j] { Labtj_Click(j); });
    connect(Frametj, &StatisticsPanel::surfaceHovered, this, [this] {
        for (FlatButton* button : Labtj) button->setHighlighted(false);
    });
    connect(Textsd0[0], &QLineEdit::returnPressed, this, &WagesPage::amountEntered);
}

void WagesPage::Cmdjs0() {
    const auto tax = wageTax(Textsd0[0]->text().toStdString(), Textsd0[2]->text().toStdString());
    if (!tax) return showInputErrorBox(this);
    Textsd0[1]->setText(fromUtf8(tax->taxText));
    if (!ledger_.record(*tax)) return showInputErrorBox(this);
    Labjs->setToolTip(fromUtf8(ledger_.totalLine));
}

void WagesPage::amountEntered() {
    const std::string typed = Textsd0[0]->text().toStdString();
    if (holdsOperator(typed)) {
        Textsd0[0]->setText(fromUtf8(Evaluate(typed)));
        Labsd0[5]->setText(Textsd0[0]->text());
    } else {
        Labsd0[5]->clear();
    }
    ledger_.tjText += Textsd0[0]->text().toStdString();
    Cmdjs0();
    clipboard_->clear();
    clipboard_->setText(fromUtf8(ledger_.tjText));
    Textsd0[0]->clear();
}

void WagesPage::Labtj_Click(int j) {
    switch (j) {
        case 0:
            ledger_.clear();
            Labjs->setToolTip(QString());
            Frametj->Textsd0_3->clear();
            break;
        case 1:
            Frametj->hide();
            break;
        case 2:
            Frametj->show();
            Frametj->raise();
            if (const auto view = ledger_.view())
                Frametj->Textsd0_3->setPlainText(fromUtf8(withLineFeeds(*view)));
            break;
    }
}

}  // namespace vesmira
