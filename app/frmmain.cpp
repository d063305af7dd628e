#include "app/frmmain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <utility>

#include "app/about_box.h"
#include "app/banner_image.h"
#include "app/formula_list.h"
#include "app/help_commands.h"
#include "app/window_settings.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/twips.h"
#include "pages/income/business_page.h"
#include "pages/income/contract_page.h"
#include "pages/income/interest_page.h"
#include "pages/income/labour_page.h"
#include "pages/income/property_page.h"
#include "pages/income/wages_page.h"
#include "pages/other/deposit_page.h"
#include "pages/other/formula_page.h"
#include "pages/other/late_fee_page.h"
#include "platform/program_start.h"

namespace vesmira {

Frmmain::Frmmain(const QString& programFolder, QClipboard* clipboard, SettingsFile settings)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      clipboard_(clipboard),
      settings_(std::move(settings)) {
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    client_ = new QWidget(this);
    client_->setFixedSize(px(8160), px(4665));
    setCentralWidget(client_);

    // An etched rule under the menu bar: a dark line over a light one.
    const QPalette::ColorRole ruleRoles[] = {QPalette::Base, QPalette::Shadow};
    for (int i = 0; i < 2; ++i) {
        Line1[i] = new QFrame(client_);
        Line1[i]->setGeometry(0, i == 0 ? px(30) : 0, px(8580), 1);
        Line1[i]->setBackgroundRole(ruleRoles[i]);
        Line1[i]->setAutoFillBackground(true);
    }
    Image1 = new BannerImage(client_);
    wagesPage = static_cast<WagesPage*>(page(0));

    createMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);  // the user cannot resize the window
    load(programFolder);
    showPage(0);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        move(screen->availableGeometry().center() - rect().center());
    }
}

void Frmmain::createMenus() {
    QMenu* item = menuBar()->addMenu(QStringLiteral("项目(&I)"));
    const char* itemCaptions[] = {
        "&1.工资、薪金所得",
        "&2.个体工商户的生产、经营所得",
        "&3.对企事业单位的承包经营、承租经营所得",
        "&4.劳务报酬所得、稿酬所得、特许权使用费所得、财产租赁所得",
        "&5.财产转让所得",
        "&6.利息、股息、红利所得，偶然所得和其他所得",
    };
    for (int i = 0; i < 6; ++i) {
        mnitem[i] = item->addAction(QString::fromUtf8(itemCaptions[i]));
        mnitem[i]->setShortcut(QKeySequence(Qt::Key_F1 + i));
        connect(mnitem[i], &QAction::triggered, this, [this, i] { showPage(i); });
    }

    // F8 shows page 8 and F9 page 7; F10 is not used.
    QMenu* other = menuBar()->addMenu(QStringLiteral("其它(&O)"));
    const char* calcCaptions[] = {"&7.税款滞纳金计算器", "&8.活期存款计算器", "&9.个性化多能计算器",
                                  "&0.语音科学计算器"};
    const Qt::Key calcKeys[] = {Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F11};
    for (int i = 0; i < 4; ++i) {
        mncalc[i] = other->addAction(QString::fromUtf8(calcCaptions[i]));
        mncalc[i]->setShortcut(QKeySequence(calcKeys[i]));
        connect(mncalc[i], &QAction::triggered, this, [this, i] { mncalc_Click(i); });
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    mnhelp[0] = help->addAction(QStringLiteral("帮助主题(&H)"));
    mnhelp[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    mnhelp[1] = help->addAction(QStringLiteral("访问作者网站(&W)"));
    mnhelp[2] = help->addAction(QStringLiteral("写信给作者(&M)"));
    mnhelp[3] = nullptr;
    mnhelp[4] = help->addSeparator();
    mnhelp[5] = help->addAction(QStringLiteral("关于本软件(&A)..."));
    for (int i : {0, 1, 2, 5}) connect(mnhelp[i], &QAction::triggered, this, [this, i] { mnhelp_Click(i); });
    // The picture opens the maker's home page, as the menu entry does.
    connect(Image1, &BannerImage::clicked, this, [this] { mnhelp_Click(1); });
}

// Start-up: every step skips its own failure and goes on.
void Frmmain::load(const QString& programFolder) {
    // The date pages show "yyyy-mm-dd" by their own formats; nothing in the
    // user's desktop settings is changed.
    state.calcDates[2] = QDate(2001, 5, 1);
    restoreSettings(*this, settings_);
    state.appDir = programFolder.endsWith(u'/') ? programFolder : programFolder + u'/';
    formulaList_ = readFormulaList(formulaListPath(state.appDir));
}

CalculatorPage* Frmmain::page(int k) {
    CalculatorPage*& built = Frame1[static_cast<std::size_t>(k)];
    if (built) return built;
    switch (k) {
        case 0:
            built = new WagesPage(state, clipboard_, client_);
            break;
        case 1:
            built = new BusinessPage(client_);
            break;
        case 2:
            built = new ContractPage(client_);
            break;
        case 3:
            built = new LabourPage(client_);
            break;
        case 4:
            built = new PropertyPage(client_);
            break;
        case 5:
            built = new InterestPage(client_);
            break;
        case 6:
            built = new LateFeePage(state, client_);
            break;
        case 7: {
            auto* formula = new FormulaPage(client_);
            formula->setFormulaList(std::exchange(formulaList_, {}));
            built = formula;
            break;
        }
        default: {
            auto* deposit = new DepositPage(state, client_);
            deposit->setRate(depositRate_);
            built = deposit;
            break;
        }
    }
    // The pointer on a page's own surface clears its button and the statistics buttons.
    connect(built, &CalculatorPage::surfaceHovered, this, [this, page = built] {
        page->Labjs->setHighlighted(false);
        wagesPage->clearStatisticsHighlights();
    });
    return built;
}

FormulaPage* Frmmain::formulaPage() { return static_cast<FormulaPage*>(page(7)); }

DepositPage* Frmmain::depositPage() { return static_cast<DepositPage*>(page(8)); }

QString Frmmain::depositRate() const {
    return Frame1[8] ? static_cast<const DepositPage*>(Frame1[8])->rate() : depositRate_;
}

void Frmmain::setDepositRate(const QString& text) {
    if (Frame1[8])
        static_cast<DepositPage*>(Frame1[8])->setRate(text);
    else
        depositRate_ = text;
}

void Frmmain::showPage(int k) {
    if (const QWidget* focus = QApplication::focusWidget(); focus && centralWidget()->isAncestorOf(focus))
        setFocus();
    for (CalculatorPage* built : Frame1)
        if (built) built->hide();
    page(k)->show();
}

void Frmmain::mncalc_Click(int i) {
    static constexpr int kPages[] = {6, 8, 7};
    if (i < 3) {
        showPage(kPages[i]);
    } else {
        // The voice calculator is a separate program; not finding it is no error.
        startProgram(QStringLiteral("Orvatel.exe"), state.appDir);
    }
}

void Frmmain::mnhelp_Click(int i) {
    switch (i) {
        case 0:
            openHelpTopics(state.appDir);
            break;
        case 1:
            visitMakerHomePage();
            break;
        case 2:
            writeMailToMaker();
            break;
        case 5:
            showAboutBox(this, VESMIRA_VERSION_MAJOR, VESMIRA_VERSION_MINOR);
            break;
        default:
            break;  // the separator
    }
}

void Frmmain::closeEvent(QCloseEvent* event) {
    // A failed save is said, but the window closes all the same.
    if (!saveSettings(*this, settings_)) showSettingsNotSaved(this, settings_.path());
    event->accept();
}

}  // namespace vesmira
