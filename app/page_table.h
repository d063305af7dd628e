#pragma once

// The window's pages as one table: each row gives the page's index in Frame1,
// the menu and caption of its entry, its function key and how it is built.
// Adding a page is one row here and its factory, declared here and defined in
// page_table.cpp; the window's menus, keys and page array follow the table.

#include <QString>
#include <Qt>
#include <array>
#include <cstddef>

#include "common/formula_list_text.h"
#include "pages/calc_dates.h"
#include "pages/income/wage_rules.h"

class QClipboard;
class QWidget;

namespace vesmira {

class CalculatorPage;

// What the window hands to the pages it builds: each factory takes only what
// its page uses.
struct PageServices {
    WageLedger tj{kWindowTotalRange};  // tjText and tjSum of the wages page
    CalcDates calcDates{};
    QClipboard* clipboard = nullptr;
    FormulaListText formulaList;  // read at start-up, moved into the formula page
    QString depositRate;          // the deposit page's rate until that page is built
};

enum class PageMenu {
    Item,   // "项目(&I)"
    Other,  // "其它(&O)"
};

struct PageEntry {
    int index;  // Frame1(index)
    PageMenu menu;
    const char* caption;  // the menu entry, UTF-8
    Qt::Key key;
    CalculatorPage* (*build)(PageServices& services, QWidget* parent);
};

// The factories, defined in page_table.cpp: each builds its page hidden on `parent`.
CalculatorPage* buildWagesPage(PageServices& services, QWidget* parent);
CalculatorPage* buildBusinessPage(PageServices& services, QWidget* parent);
CalculatorPage* buildContractPage(PageServices& services, QWidget* parent);
CalculatorPage* buildLabourPage(PageServices& services, QWidget* parent);
CalculatorPage* buildPropertyPage(PageServices& services, QWidget* parent);
CalculatorPage* buildInterestPage(PageServices& services, QWidget* parent);
CalculatorPage* buildLateFeePage(PageServices& services, QWidget* parent);
CalculatorPage* buildFormulaPage(PageServices& services, QWidget* parent);
CalculatorPage* buildDepositPage(PageServices& services, QWidget* parent);

// In menu order. F8 shows page 8 and F9 page 7; F10 is not used.
inline constexpr std::array kPageTable{
    PageEntry{0, PageMenu::Item, "&1.工资、薪金所得", Qt::Key_F1, &buildWagesPage},
    PageEntry{1, PageMenu::Item, "&2.个体工商户的生产、经营所得", Qt::Key_F2, &buildBusinessPage},
    PageEntry{2, PageMenu::Item, "&3.对企事业单位的承包经营、承租经营所得", Qt::Key_F3, &buildContractPage},
    PageEntry{3, PageMenu::Item, "&4.劳务报酬所得、稿酬所得、特许权使用费所得、财产租赁所得", Qt::Key_F4,
              &buildLabourPage},
    PageEntry{4, PageMenu::Item, "&5.财产转让所得", Qt::Key_F5, &buildPropertyPage},
    PageEntry{5, PageMenu::Item, "&6.利息、股息、红利所得，偶然所得和其他所得", Qt::Key_F6,
              &buildInterestPage},
    PageEntry{6, PageMenu::Other, "&7.税款滞纳金计算器", Qt::Key_F7, &buildLateFeePage},
    PageEntry{8, PageMenu::Other, "&8.活期存款计算器", Qt::Key_F8, &buildDepositPage},
    PageEntry{7, PageMenu::Other, "&9.个性化多能计算器", Qt::Key_F9, &buildFormulaPage},
};

inline constexpr int kPageCount = static_cast<int>(kPageTable.size());

// The pages whose index tells which is which to the window.
inline constexpr int kWagesPageIndex = 0;
inline constexpr int kFormulaPageIndex = 7;
inline constexpr int kDepositPageIndex = 8;

consteval int pagesIn(PageMenu menu) {
    int n = 0;
    for (const PageEntry& entry : kPageTable) n += entry.menu == menu;
    return n;
}

// Every index from 0 to kPageCount - 1 once.
consteval bool indicesArePages() {
    std::array<bool, kPageTable.size()> seen{};
    for (const PageEntry& entry : kPageTable) {
        if (entry.index < 0 || entry.index >= kPageCount || seen[static_cast<std::size_t>(entry.index)])
            return false;
        seen[static_cast<std::size_t>(entry.index)] = true;
    }
    return true;
}
static_assert(indicesArePages(), "each page index in kPageTable must appear exactly once");

// The row of page `index`, or null when no page has that index.
const PageEntry* pageEntry(int index);

}  // namespace vesmira
