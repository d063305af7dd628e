#pragma once

#include <QMainWindow>
#include <array>

#include "common/formula_list_text.h"
#include "pages/window_state.h"
#include "platform/settings_file.h"

class QAction;
class QClipboard;
class QFrame;

namespace vesmira {

class BannerImage;
class CalculatorPage;
class DepositPage;
class FormulaPage;
class WagesPage;

inline constexpr char kWindowCaption[] = " Vesmira2008  V2.0";

// The one window: nine pages of which one is visible, the menus and function
// keys that switch them, and the state that pages share.
class Frmmain : public QMainWindow {
    Q_OBJECT

public:
    // `programFolder` is the folder of the program's executable file;
    // `settings` keeps the deduction and the deposit rate between runs.
    Frmmain(const QString& programFolder, QClipboard* clipboard, SettingsFile settings);

    WindowState state;  // tjText, tjSum, appDir and calcDates

    // Page k (0 to 8), built the first time it is asked for. Only the wages
    // page is built at start-up, so that the window paints sooner; a page is
    // built hidden.
    CalculatorPage* page(int k);
    FormulaPage* formulaPage();
    DepositPage* depositPage();
    WagesPage* wagesPage;
    BannerImage* Image1;
    std::array<QFrame*, 2> Line1;

    std::array<QAction*, 6> mnitem;
    std::array<QAction*, 4> mncalc;
    std::array<QAction*, 6> mnhelp;  // index 3 is unused, 4 is the separator

    // Hides every page, then shows page k. No control is given the focus, and
    // none of a hidden page keeps it: the window holds it until the user
    // clicks or tabs into the page.
    void showPage(int k);
    void mncalc_Click(int i);
    void mnhelp_Click(int i);

    // The deposit page's rate, kept between runs: held by the window until
    // the page is built, then by the page's box.
    QString depositRate() const;
    void setDepositRate(const QString& text);

protected:
    // Shut-down: saves the settings. Closing is never refused.
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void load(const QString& programFolder);

    std::array<CalculatorPage*, 9> Frame1{};  // null until built
    QWidget* client_ = nullptr;
    QClipboard* clipboard_ = nullptr;
    SettingsFile settings_;
    FormulaListText formulaList_;  // read at start-up, handed to the formula page
    QString depositRate_;
};

}  // namespace vesmira
