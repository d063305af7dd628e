/*
 * Builds the main window: a fixed-size client area with an etched rule, the banner picture, the
 * calculator pages, and menus whose actions switch pages, start the voice calculator, open help or
 * show the wage history window. A page is built on first request and kept in Frame1. State the
 * pages share is kept in services_, which each page receives when it is built. The deposit rate is
 * held in services_ until its page exists, then in that page's box. Settings are restored at
 * start-up and saved on close, once the history window has agreed to close.
 */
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
#include "app/history_module.h"
#include "app/window_settings.h"
#include "common/widgets/alt_letters.h"
#include "common/widgets/flat_button.h"
#include "common/widgets/twips.h"
#include "pages/income/wages_page.h"
#include "pages/other/deposit_page.h"
#include "pages/other/formula_page.h"
#include "platform/formula_list_file.h"
#include "platform/help_commands.h"
#include "platform/program_start.h"

namespace vesmira {

namespace {

// " Vesmira2008  V2.0", the version from the build.
QString windowCaption() {
    return QStringLiteral(" Vesmira2008  V%1.%2").arg(VESMIRA_VERSION_MAJOR).arg(VESMIRA_VERSION_MINOR);
}

}  // namespace

Frmmain::Frmmain(const QString& programFolder, QClipboard* clipboard, SettingsFile settings,
                 HistoryWindowFactory historyWindowFactory)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      historyWindowFactory_(historyWindowFactory),
      settings_(std::move(settings)) {
    // Pages built later receive the clipboard through services_.
    services_.clipboard = clipboard;
    setWindowTitle(windowCaption());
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
    // Made before createMenus, which connects the picture's click.
    Image1_ = new BannerImage(client_);
    // Built before any other page: every page's hover handler reaches the wages page through
    // wagesPage_, which it reads when the hover happens, not when it is connected.
    wagesPage_ = static_cast<WagesPage*>(page(kWagesPageIndex));

    createMenus();
    // One guard for every box of every page, built now or later.
    QCoreApplication::instance()->installEventFilter(new AltLetterGuard(this));
    layout()->setSizeConstraint(QLayout::SetFixedSize);  // the user cannot resize the window
    load(programFolder);
    showPage(kWagesPageIndex);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        // The window is sized first so that rect() has its final size when it is centred on the
        // screen. With no primary screen, it stays where the system places it.
        move(screen->availableGeometry().center() - rect().center());
    }
}

void Frmmain::createMenus() {
    QMenu* item = menuBar()->addMenu(QStringLiteral("项目(&I)"));
    QMenu* other = menuBar()->addMenu(QStringLiteral("其它(&O)"));
    std::size_t items = 0, others = 0;
    for (const PageEntry& entry : kPageTable) {
        const bool inItem = entry.menu == PageMenu::Item;
        QAction* action = (inItem ? item : other)->addAction(QString::fromUtf8(entry.caption));
        action->setShortcut(QKeySequence(entry.key));
        if (inItem) {
            mnitem_[items++] = action;
            connect(action, &QAction::triggered, this, [this, k = entry.index] { showPage(k); });
        } else {
            // The counters fill mnitem_ and mncalc_ in table order, so mncalc_ index i is the i-th
            // page of the Other menu, the same count that mncalc_Click makes.
            const int i = static_cast<int>(others);
            mncalc_[others++] = action;
            connect(action, &QAction::triggered, this, [this, i] { mncalc_Click(i); });
        }
    }
    QAction* voice = other->addAction(QStringLiteral("&0.语音科学计算器"));
    voice->setShortcut(QKeySequence(Qt::Key_F11));
    // The last slot of mncalc_, index pagesIn(PageMenu::Other), so mncalc_Click sees i equal to
    // the page count.
    mncalc_[others] = voice;
    connect(voice, &QAction::triggered, this, [this, i = static_cast<int>(others)] { mncalc_Click(i); });
    // A window of its own, without a function key: F10 stays unused.
    other->addSeparator();
    mnhistory_ = other->addAction(QStringLiteral("&B.历年工资补税计算器..."));
    connect(mnhistory_, &QAction::triggered, this, &Frmmain::showHistoryWindow);

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    mnhelp_[0] = help->addAction(QStringLiteral("帮助主题(&H)"));
    mnhelp_[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    mnhelp_[1] = help->addAction(QStringLiteral("访问作者网站(&W)"));
    mnhelp_[2] = help->addAction(QStringLiteral("写信给作者(&M)"));
    mnhelp_[3] = nullptr;
    mnhelp_[4] = help->addSeparator();
    mnhelp_[5] = help->addAction(QStringLiteral("关于本软件(&A)..."));
    // Only the four real entries are connected, so the null slot and the separator trigger
    // nothing.
    for (int i : {0, 1, 2, 5}) connect(mnhelp_[i], &QAction::triggered, this, [this, i] { mnhelp_Click(i); });
    // The picture opens the maker's home page, as the menu entry does.
    connect(Image1_, &BannerImage::clicked, this, [this] { mnhelp_Click(1); });
}

// Start-up: every step skips its own failure and goes on.
void Frmmain::load(const QString& programFolder) {
    // The date pages show "yyyy-mm-dd" by their own formats; nothing in the
    // user's desktop settings is changed.
    restoreSettings(windowSettings(*this), settings_, QString::fromLatin1(kSettingsGroup));
    // For example, "/opt/vesmira" becomes "/opt/vesmira/", so that file names can be appended
    // directly, as formulaListPath does with "calc.ini".
    appDir_ = programFolder.endsWith(u'/') ? programFolder : programFolder + u'/';
    services_.formulaList = readFormulaList(formulaListPath(appDir_));
}

CalculatorPage* Frmmain::page(int k) {
    const PageEntry* entry = pageEntry(k);
    if (!entry) return nullptr;
    // Taken by reference, so the page built below is stored in Frame1 and later calls return it
    // without building it again.
    CalculatorPage*& built = Frame1[static_cast<std::size_t>(k)];
    if (built) return built;
    built = entry->build(services_, client_);
    // The pointer on a page's own surface clears its button and the statistics buttons.
    connect(built, &CalculatorPage::surfaceHovered, this, [this, page = built] {
        // The lambda captures this page's pointer, so each page clears only its own button.
        page->Labjs->setHighlighted(false);
        wagesPage_->clearStatisticsHighlights();
    });
    return built;
}

FormulaPage* Frmmain::formulaPage() { return static_cast<FormulaPage*>(page(kFormulaPageIndex)); }

DepositPage* Frmmain::depositPage() { return static_cast<DepositPage*>(page(kDepositPageIndex)); }

QString Frmmain::depositRate() const {
    const CalculatorPage* built = Frame1[kDepositPageIndex];
    return built ? static_cast<const DepositPage*>(built)->rate() : services_.depositRate;
}

void Frmmain::setDepositRate(const QString& text) {
    if (CalculatorPage* built = Frame1[kDepositPageIndex])
        static_cast<DepositPage*>(built)->setRate(text);
    else
        services_.depositRate = text;
}

void Frmmain::showPage(int k) {
    if (!pageEntry(k)) return;
    if (const QWidget* focus = QApplication::focusWidget(); focus && centralWidget()->isAncestorOf(focus))
        setFocus();
    for (CalculatorPage* built : Frame1)
        if (built) built->hide();
    page(k)->show();
}

void Frmmain::mncalc_Click(int i) {
    int pages = 0;
    for (const PageEntry& entry : kPageTable) {
        if (entry.menu != PageMenu::Other) continue;
        // With three Other pages, i from 0 to 2 shows those pages in table order, i equal to 3
        // falls out of the loop with pages at 3 and starts the voice calculator, and any larger i
        // does nothing.
        if (pages++ == i) return showPage(entry.index);
    }
    // The voice calculator is a separate program; not finding it is no error.
    if (i == pages) startProgram(QStringLiteral("Orvatel.exe"), appDir_);
}

void Frmmain::mnhelp_Click(int i) {
    switch (i) {
        case 0:
            openHelpTopics(appDir_);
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

void Frmmain::showHistoryWindow() {
    if (!historyWindow_) {
        if (!historyWindowFactory_) {
            const HistoryModule module = openHistoryModule(historyModuleFolders(appDir_));
            if (!module.factory) {
                sayHistoryModuleFailure(this, module.failure);
                return;
            }
            // Kept once a module gives a factory, so later calls skip opening the module. After a
            // failure nothing is kept, and the next call tries again.
            historyWindowFactory_ = module.factory;
        }
        historyWindow_ = historyWindowFactory_(settings_, services_.clipboard, this);
    }
    historyWindow_->show();
    historyWindow_->raise();
    historyWindow_->activateWindow();
}

void Frmmain::closeEvent(QCloseEvent* event) {
    // Nothing typed into the wage history is lost by a close.
    if (historyWindow_ && historyWindow_->isVisible() && !historyWindow_->close()) {
        // The history window refused to close, for example when the user cancels saving its table,
        // so the main window stays open and no settings are saved.
        event->ignore();
        return;
    }
    // A failed save is said, but the window closes all the same.
    if (!saveSettings(windowSettings(*this), settings_, QString::fromLatin1(kSettingsGroup)))
        showSettingsNotSaved(this, settings_.path());
    event->accept();
}

}  // namespace vesmira
