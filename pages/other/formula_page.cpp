#include "pages/other/formula_page.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/widgets/box_font.h"
#include "common/widgets/caption_label.h"
#include "common/widgets/enter_keys.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/qt_text.h"
#include "common/widgets/text_box.h"
#include "common/widgets/twips.h"
#include "pages/other/formula_rules.h"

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
        if (!index.isValid() || index.row() >= rowCount() ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        if (role == Qt::EditRole) return qtText(list_.item(static_cast<std::size_t>(index.row())));
        return shownText(index.row());
    }

    // The row whose shown text is widest in `metrics`, or -1 for an empty
    // list; worked out the first time the list opens. Laying out every item
    // of a list of 100,000 would hold the list back for seconds, so a row's
    // width is taken as the sum of its characters' own advances, each looked
    // up once: what a line of one face takes without kerning.
    int widestShownRow(const QFontMetrics& metrics) const {
        if (widest_) return *widest_;
        std::vector<int> advances(0x10000, -1);
        int widestRow = -1;
        qint64 widestWidth = -1;
        for (int row = 0; row < rowCount(); ++row) {
            qint64 width = 0;
            for (const QChar c : shownText(row)) {
                int& advance = advances[c.unicode()];
                if (advance < 0) advance = metrics.horizontalAdvance(c);
                width += advance;
            }
            if (width > widestWidth) widestRow = row, widestWidth = width;
        }
        widest_ = widestRow;
        return widestRow;
    }

private:
    static constexpr qsizetype kShown = 256;  // characters shown of a long item, before "…"

    // The start of a long item, cut with "…", or a short item whole.
    QString shownText(int row) const {
        const std::string_view item = list_.item(static_cast<std::size_t>(row));
        // Every three bytes of UTF-8 give at least one UTF-16 unit, so an item
        // longer than this start holds more units than are shown.
        const QString start = qtText(item.substr(0, 4 * kShown));
        if (item.size() <= 4 * kShown && start.size() <= kShown) return start;
        return start.left(start[kShown - 1].isHighSurrogate() ? kShown - 1 : kShown) + QChar(0x2026);
    }

    FormulaListText list_;
    mutable std::optional<int> widest_;
};

// The formula box: its drop-down list is as wide as the widest item it
// shows, up to the width of the screen, rather than only as wide as the box.
class FormulaBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        QComboBox::showPopup();
        const auto* list = dynamic_cast<const FormulaListModel*>(model());
        QWidget* popup = view()->window();
        if (!list || !popup->isVisible()) return;
        const int row = list->widestShownRow(view()->fontMetrics());
        if (row < 0) return;
        QStyleOptionViewItem option;
        option.initFrom(view());
        option.font = view()->font();
        const QModelIndex widest = model()->index(row, 0);
        const int itemWidth = view()->itemDelegateForIndex(widest)->sizeHint(option, widest).width();
        const int scrollBar =
            view()->verticalScrollBar()->isVisible() ? view()->verticalScrollBar()->width() : 0;
        // What lies around the items: the popup's frame and the view's.
        const int around = popup->width() - view()->viewport()->width() - scrollBar;
        const QRect screen = (popup->screen() ? popup->screen() : this->screen())->availableGeometry();
        const int width = std::min(itemWidth + scrollBar + around, screen.width());
        if (width <= popup->width()) return;
        QRect at = popup->geometry();
        at.setWidth(width);
        if (at.right() > screen.right()) at.moveRight(screen.right());
        popup->setGeometry(at);
    }
};

}  // namespace

FormulaPage::FormulaPage(QWidget* parent)
    : CalculatorPage(QStringLiteral("万能换算器"), {4740, 690}, parent) {
    // The controls are created in their tab order: A, B, the formula, the result.
    placeCaptionedBox(Labsd7[0], Textsd7[0], QStringLiteral("变 量 A ："), {480, 600, 900, 180},
                      {1560, 600, 2535, 375}, this);
    placeCaptionedBox(Labsd7[1], Textsd7[1], QStringLiteral("变 量 B ："), {480, 1080, 900, 180},
                      {1560, 1080, 2535, 375}, this);
    Labsd7[2] = placeLabel(QStringLiteral("换算公式："), {480, 1560, 900, 180}, this);

    Combogs = new FormulaBox(this);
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
    // The typed text is the formula: no completion from the list's items.
    Combogs->setCompleter(nullptr);

    placeCaptionedBox(Labsd7[3], Textsd7[2], QStringLiteral("换算结果："), {480, 2040, 900, 180},
                      {1560, 2040, 2535, 375}, this);
    // The hint names "\" for division, which the evaluator refuses; "/" divides.
    Labsd7[4] = placeLabel(QStringLiteral("使用提示：  换算公式支持的计算符号有加“+”、减“-”、\n"
                                          "             乘“*”、除“\\”、括号“()”，变量符只支\n"
                                          "             持“A”和“B”，公式中可多次使用变量符，\n"
                                          "             换算公式列表可自定义，保存在安装目录中的\n"
                                          "             calc.ini文件中。"),
                           {480, 2640, 4860, 900}, this);

    connect(Labjs, &FlatButton::clicked, this, &FormulaPage::Cmdjs7);
    connect(Textsd7[kFormulaABox], &QLineEdit::textChanged, this, &FormulaPage::Cmdjs7);
    connect(Textsd7[kFormulaBBox], &QLineEdit::textChanged, this, &FormulaPage::Cmdjs7);
    connect(Combogs, &QComboBox::activated, this, &FormulaPage::Combogs_Click);
    Combogs->installEventFilter(this);
    for (QLineEdit* box : Textsd7) box->installEventFilter(this);
}

void FormulaPage::setFormulaList(FormulaListText list) {
    const QString formula = Combogs->currentText();
    Combogs->setModel(new FormulaListModel(std::move(list), Combogs));
    Combogs->setCurrentIndex(-1);
    Combogs->setEditText(formula);
}

void FormulaPage::Cmdjs7() { Textsd7_Enter(kFormulaABox); }

bool FormulaPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Combogs && event->type() == QEvent::FocusOut) {
        if (focusLeftCombogs(*static_cast<QFocusEvent*>(event))) Combogs_LostFocus();
    } else if (watched == Combogs) {
        // Enter in the formula box does nothing; the combo box would otherwise
        // pick the item whose whole text was typed, and cut it at its "=".
        return event->type() == QEvent::KeyPress && isEnterKey(*static_cast<QKeyEvent*>(event));
    } else if (event->type() == QEvent::KeyPress && isEnterKey(*static_cast<QKeyEvent*>(event))) {
        for (int i = 0; i < 3; ++i)
            if (watched == Textsd7[i]) Textsd7_Enter(i);
    }
    return false;  // the keystroke and the focus change go on as usual
}

bool FormulaPage::focusLeftCombogs(const QFocusEvent& event) const {
    // Opening its own list or leaving the window is no loss of the focus.
    if (event.reason() == Qt::PopupFocusReason || event.reason() == Qt::ActiveWindowFocusReason) return false;
    // The drop-down list belongs to the formula box too.
    const QWidget* to = QApplication::focusWidget();
    return !to || (to != Combogs && to->window() != Combogs->view()->window());
}

void FormulaPage::Textsd7_Enter(int index) {
    const FormulaEnter step = formulaEnter(index, Combogs->currentText().toStdString(),
                                           boxText(Textsd7[kFormulaABox]), boxText(Textsd7[kFormulaBBox]));
    apply(step.calculation, Textsd7);
    // A disabled or hidden box does not take the focus; the handling just ends.
    if (step.focus) Textsd7[*step.focus]->setFocus();
}

void FormulaPage::Combogs_Click(int item) {
    const QString picked = Combogs->itemText(item);
    if (picked.contains(u'='))
        Combogs->setEditText(QString::fromStdString(formulaOfItem(picked.toStdString())));
}

void FormulaPage::Combogs_LostFocus() {
    Textsd7[kFormulaBBox]->setEnabled(usesB(Combogs->currentText().toStdString()));
}

}  // namespace vesmira
