#include "pages/other/formula_page.h"

#include <QComboBox>
#include <QListView>
#include <QStringListModel>

#include "common/widgets/box_font.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/twips.h"

namespace vesmira {

namespace {

// The formula list holds items of any length and an item is picked whole (an
// editable combo box takes the edit role), but the list shows only the start
// of a long item, so that opening it never lays out a text of megabytes.
class FormulaListModel : public QStringListModel {
public:
    using QStringListModel::QStringListModel;

    QVariant data(const QModelIndex& index, int role) const override {
        constexpr qsizetype kShown = 256;
        if (role != Qt::DisplayRole) return QStringListModel::data(index, role);
        const QString item = QStringListModel::data(index, role).toString();
        if (item.size() <= kShown) return item;
        return item.left(item[kShown - 1].isHighSurrogate() ? kShown - 1 : kShown) + QChar(0x2026);
    }
};

}  // namespace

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
    Combogs->setModel(new FormulaListModel(items, Combogs));
    Combogs->setCurrentIndex(-1);
    Combogs->setEditText(formula);
}

// The page's boxes and its calculation are still to come; the button does nothing yet.
void FormulaPage::Cmdjs7() {}

}  // namespace vesmira
