#include "pages/other/formula_page.h"

#include <QComboBox>
#include <QListView>
#include <QStringListModel>

#include "common/widgets/box_font.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/twips.h"

namespace vesmira {

FormulaPage::FormulaPage(QWidget* parent)
    : CalculatorPage(QStringLiteral("万能换算器"), {4740, 690}, {4605, 600}, parent),
      Combogs(new QComboBox(this)) {
    Combogs->setEditable(true);
    Combogs->setInsertPolicy(QComboBox::NoInsert);
    Combogs->setFont(boxFont());
    Combogs->setGeometry(px(1560), px(1560), px(4215), px(330));
    // A list of any length must not be measured item by item.
    Combogs->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* view = new QListView(Combogs);
    view->setUniformItemSizes(true);
    Combogs->setView(view);
    Combogs->setEditText(QString::fromUtf8(kDefaultFormula));
    connect(Labjs, &FlatButton::clicked, this, &FormulaPage::Cmdjs7);
}

void FormulaPage::setFormulaList(const QStringList& items) {
    const QString formula = Combogs->currentText();
    Combogs->setModel(new QStringListModel(items, Combogs));
    Combogs->setCurrentIndex(-1);
    Combogs->setEditText(formula);
}

// The page's boxes and its calculation are still to come; the button does nothing yet.
void FormulaPage::Cmdjs7() {}

}  // namespace vesmira
