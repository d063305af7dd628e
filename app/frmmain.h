#pragma once

#include <QMainWindow>
#include <array>

#include "app/page_table.h"
#include "history_window/history_window_module.h"
#include "platform/settings_file.h"

class QAction;
class QClipboard;
class QFrame;

namespace vesmira {

class BannerImage;
class DepositPage;
class FormulaPage;
class WagesPage;

// The one window: the pages of kPageTable, of which one is visible, the menus
// and function keys that switch them, and the state that pages share.
class Frmmain : public QMainWindow {
    Q_OBJECT

public:
    // `programFolder` is the folder of the program's executable file;
    // `settings` keeps the deduction and the deposit rate between runs;
    // `historyWindowFactory` builds the wage history window where it is
    // linked in (the tests), else the window comes from its module.
    Frmmain(const QString& programFolder, QClipboard* clipboard, SettingsFile settings,
            HistoryWindowFactory historyWindowFactory = nullptr);

    // Page k, built the first time it is asked for; null when no page of the
    // table has index k. Only the wages page is built at start-up, so that
    // the window paints sooner; a page is built hidden.
    CalculatorPage* page(int k);
    WagesPage* wagesPage() const { return wagesPage_; }
    FormulaPage* formulaPage();
    DepositPage* depositPage();

    BannerImage* Image1() const { return Image1_; }
    const auto& mnitem() const { return mnitem_; }
    const auto& mncalc() const { return mncalc_; }
    const auto& mnhelp() const { return mnhelp_; }
    // "&B.历年工资补税计算器...", after a separator below the entries of mncalc.
    QAction* mnhistory() const { return mnhistory_; }

    // The statistics rows and running total of the wages page.
    WageLedger& wageLedger() { return services_.tj; }
    const CalcDates& calcDates() const { return services_.calcDates; }
    // The program's folder, ending in "/".
    const QString& appDir() const { return appDir_; }

    // Hides every page, then shows page k; an index of no page does nothing.
    // No control is given the focus, and none of a hidden page keeps it: the
    // window holds it until the user clicks or tabs into the page.
    void showPage(int k);
    // "其它(&O)": its page entries in table order, then the voice calculator.
    void mncalc_Click(int i);
    void mnhelp_Click(int i);
    // Shows the wage history window, built the first time, and raises it.
    // Its module is opened then; a module that cannot be opened is said in a
    // box, and the next choice of the menu entry tries again.
    void showHistoryWindow();
    // Null until the wage history window is first shown.
    QMainWindow* historyWindow() const { return historyWindow_; }

    // The deposit page's rate, kept between runs: held by the window until
    // the page is built, then by the page's box.
    QString depositRate() const;
    void setDepositRate(const QString& text);

protected:
    // Shut-down: closes the wage history window, which may ask to save its
    // table and is then the only thing that can keep the window open; saves
    // the settings.
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void load(const QString& programFolder);

    std::array<CalculatorPage*, kPageCount> Frame1{};  // null until built
    WagesPage* wagesPage_ = nullptr;
    BannerImage* Image1_ = nullptr;
    std::array<QFrame*, 2> Line1{};
    std::array<QAction*, pagesIn(PageMenu::Item)> mnitem_{};
    std::array<QAction*, pagesIn(PageMenu::Other) + 1> mncalc_{};  // the pages, then the voice calculator
    std::array<QAction*, 6> mnhelp_{};                             // index 3 is unused, 4 is the separator
    QAction* mnhistory_ = nullptr;
    QMainWindow* historyWindow_ = nullptr;
    HistoryWindowFactory historyWindowFactory_;  // null until the module is opened
    QWidget* client_ = nullptr;
    SettingsFile settings_;
    PageServices services_;
    QString appDir_;
};

}  // namespace vesmira
