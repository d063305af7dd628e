#include "pages/income/labour_page.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/widgets/caption_label.h"
#include "common/widgets/enter_keys.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/tab_order.h"
#include "common/widgets/text_box.h"
#include "common/widgets/twips.h"

namespace vesmira {

namespace {

QRadioButton* placeOption(const QString& text, QRect twips, QWidget* container) {
    auto* option = new QRadioButton(text, container);
    option->setGeometry(px(twips));
    return option;
}

}  // namespace

LabourPage::LabourPage(QWidget* parent)
    : CalculatorPage(QStringLiteral("劳务报酬所得、稿酬所得、特许权使用费所得、财产租赁所得"), {4920, 1305},
                     parent) {
    placeCaptionedBox(Labsd3[0], Textsd3[0], QStringLiteral("每次收入额："), {240, 360, 1095, 255},
                      {1560, 360, 3015, 375}, this);
    Option1[0] = placeOption(QStringLiteral("劳务报酬所得"), {1560, 840, 1455, 375}, this);
    Option1[1] = placeOption(QStringLiteral("稿酬所得"), {3480, 840, 1095, 375}, this);
    Option1[2] = placeOption(QStringLiteral("特许权使用费所得，财产租赁所得"), {1560, 1200, 3135, 375}, this);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) group->addButton(Option1[i], i);
    Option1[0]->setChecked(true);
    // Tab enters the group at its selected button only. Qt keeps that true
    // once a button of the group has had the focus; until then the others
    // must be left out of the Tab chain by hand.
    Option1[1]->setFocusPolicy(Qt::ClickFocus);
    Option1[2]->setFocusPolicy(Qt::ClickFocus);
    placeCaptionedBox(Labsd3[1], Textsd3[1], QStringLiteral("应纳税额："), {480, 1680, 975, 255},
                      {1560, 1680, 3015, 375}, this);
    Textsd3[1]->setReadOnly(true);
    Labsd3[2] = placeLabel(QStringLiteral("计算公式： \n"
                                          "每次收入不超过4000元的，应纳税额＝（每次收入额－800元）×20%； \n"
                                          "每次收入超过4000元的，应纳税额＝每次收入额 ×（1－20%）×20%； \n"
                                          "*  稿酬所得，按上述公式计算后应减征30% \n"
                                          "*  劳务报酬所得一次收入畸高的可实行加成征收，具体请看相应法规 \n"
                                          " \n"
                                          "适用税率： \n"
                                          "     20%比例税率 \n"),
                           {240, 2160, 5775, 1575}, this);
    chainTabOrder({Textsd3[0], Option1[0], Option1[1], Option1[2], Textsd3[1]});
    connect(Labjs, &FlatButton::clicked, this, &LabourPage::Cmdjs3);
    // No Enter-as-Tab here: Enter computes in the amount box and returns to it from the result.
    setEnterRules({{Textsd3[0], OnEnter::Calculate}, {Textsd3[1], OnEnter::Focus, Textsd3[0]}},
                  [this] { Cmdjs3(); });
}

LabourKind LabourPage::kind() const {
    // Only the first two buttons are read: the third is neither labour nor author income.
    if (Option1[0]->isChecked()) return LabourKind::Labour;
    if (Option1[1]->isChecked()) return LabourKind::Author;
    return LabourKind::Royalty;
}

void LabourPage::Cmdjs3() {
    applyWithErrorBox(labourCalculation(boxText(Textsd3[kLabourIncomeBox]), kind()), Textsd3);
}

}  // namespace vesmira
