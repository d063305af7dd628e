#include "pages/other/formula_page.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QListView>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "common/widgets/box_font.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/twips.h"

namespace vesmira {

namespace {

// The formula list holds items of any length and an item is picked whole (an
// editable combo box takes the edit role), but the list shows only the start
// of a long item, so that opening it never lays out a text of megabytes. The
// items stay in the list's one UTF-8 text and are decoded when asked for.
class FormulaListModel : public QAbstractListModel {
public:
    FormulaListModel(FormulaListText list, QObject* parent)
        : QAbstractListModel(parent), list_(std::move(list)) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(list_.items.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        constexpr qsizetype kShown = 256;
        if (!index.isValid() || index.row() >= rowCount() ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        const std::string_view item = list_.item(static_cast<std::size_t>(index.row()));
        if (role == Qt::EditRole) return decode(item);
        // Every three bytes of UTF-8 give at least one UTF-16 unit, so an item
        // longer than this start holds more units than are shown.
        const QString start = decode(item.substr(0, 4 * kShown));
        if (item.size() <= 4 * kShown && start.size() <= kShown) return start;
        return start.left(start[kShown - 1].isHighSurrogate() ? kShown - 1 : kShown) + QChar(0x2026);
    }

private:
    static QString decode(std::string_view utf8) {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }

    FormulaListText list_;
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

void FormulaPage::setFormulaList(FormulaListText list) {
    const QString formula = Combogs->currentText();
    Combogs->setModel(new FormulaListModel(std::move(list), Combogs));
    Combogs->setCurrentIndex(-1);
    Combogs->setEditText(formula);
}

void FormulaPage::setFormulaList(const QStringList& items) {
    FormulaListText list;
    for (const QString& item : items) {
        const std::string utf8 = item.toStdString();
        list.items.push_back(
            {static_cast<std::int32_t>(list.utf8.size()), static_cast<std::int32_t>(utf8.size())});
        list.utf8 += utf8;
    }
    setFormulaList(std::move(list));
}

// The page's boxes and its calculation are still to come; the button does nothing yet.
void FormulaPage::Cmdjs7() {}

}  // namespace vesmira
