/*
 * Tests the Help menu entries and the picture by catching the addresses the desktop is asked to
 * open. During each test a recorder is registered as the handler for file, http, https and mailto,
 * so no browser, mail program or viewer starts. The fixture makes a program folder whose name
 * holds blanks, quotes and shell characters, so a help file's path shows whether it reaches the
 * desktop as one piece. The about text is checked twice: through the shown box, and for several
 * version numbers through aboutText directly.
 */
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

#include "app/about_box.h"
#include "app/banner_image.h"
#include "platform/help_commands.h"
#include "tests/case_name.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {
namespace {

// Takes the addresses the desktop is asked to open, in place of the browser,
// the mail program and the file viewer.
class AddressRecorder : public QObject {
    Q_OBJECT

public slots:
    // The slot's name must match the "open" passed to setUrlHandler. Each call appends, so the
    // list's size counts the opens.
    void open(const QUrl& url) { opened.append(url); }

public:
    // Kept in call order, so the second click can be compared with the first.
    QList<QUrl> opened;
};

// The window's program folder has blanks and shell characters in its name.
class HelpMenuTest : public WindowTest {
protected:
    void SetUp() override {
        // Routes every address of these schemes to the recorder. TearDown unsets the same list, so
        // no handler points at a recorder that no longer exists.
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
        // The trailing %20 must stay three literal characters in the local path. A decoded or
        // re-encoded path would fail the path comparisons below.
        programFolder = folder.path() + QStringLiteral("/my programs/税 calc;$(touch x) & 'a\"b' #1%20");
        ASSERT_TRUE(QDir().mkpath(programFolder));
    }
    void TearDown() override {
        for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    // Makes an empty file; only whether the file exists affects which help file is chosen.
    void putInProgramFolder(const char* name) {
        QFile file(programFolder + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // value(0) gives an empty QUrl when nothing was opened, so a missing open fails the checks
    // that follow instead of reading past the list.
    QUrl onlyOpened() {
        EXPECT_EQ(recorder.opened.size(), 1);
        return recorder.opened.value(0);
    }

    // One list shared by SetUp and TearDown, so every handler that is set is also unset.
    static constexpr const char* kSchemes[] = {"file", "http", "https", "mailto"};
    AddressRecorder recorder;
    QString programFolder;
};

TEST_F(HelpMenuTest, HelpTopicsOpenHelpChmBesideTheProgramAsOneFile) {
    putInProgramFolder("help.chm");
    putInProgramFolder("help.html");
    open(programFolder);
    // Ctrl+F1 opens the file itself, the whole path in one address: no
    // command line is built, so the blanks and shell characters stay in it.
    expectNoMessageBox([this] { QTest::keyClick(window.get(), Qt::Key_F1, Qt::ControlModifier); });
    const QUrl url = onlyOpened();
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.toLocalFile(), programFolder + QStringLiteral("/help.chm"));
}

TEST_F(HelpMenuTest, HelpTopicsOpenTheProgramsOwnHelpWithoutHelpChm) {
    putInProgramFolder("help.html");
    open(programFolder);
    window->mnhelp()[0]->trigger();
    EXPECT_EQ(onlyOpened().toLocalFile(), programFolder + QStringLiteral("/help.html"));
}

// With only help.html present, that file is returned; once help.chm is added, help.chm wins.
TEST_F(HelpMenuTest, HelpFileIsSoughtInTheProgramFolderFirst) {
    const QString appDir = programFolder + u'/';
    putInProgramFolder("help.html");
    EXPECT_EQ(helpFilePath(appDir), appDir + QStringLiteral("help.html"));
    putInProgramFolder("help.chm");
    EXPECT_EQ(helpFilePath(appDir), appDir + QStringLiteral("help.chm"));
}

TEST_F(HelpMenuTest, VisitHomePageOpensTheMakersPage) {
    open(programFolder);
    expectNoMessageBox([this] { window->mnhelp()[1]->trigger(); });
    const QUrl url = onlyOpened();
    EXPECT_EQ(url, makerHomePage());
    EXPECT_TRUE(url.isValid());
    EXPECT_TRUE(url.scheme() == u"https" || url.scheme() == u"http") << url.toString().toStdString();
    EXPECT_EQ(visiblePage(), 0);
}

TEST_F(HelpMenuTest, ClickOnThePictureDoesWhatVisitHomePageDoes) {
    open(programFolder);
    window->mnhelp()[1]->trigger();
    QTest::mouseClick(window->Image1(), Qt::LeftButton);
    ASSERT_EQ(recorder.opened.size(), 2);
    EXPECT_EQ(recorder.opened[1], recorder.opened[0]);
    // A press on the picture released elsewhere is no click.
    QTest::mousePress(window->Image1(), Qt::LeftButton);
    // The release is at (-5, -5), outside the picture, so the count stays at the two earlier
    // opens.
    QTest::mouseRelease(window->Image1(), Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(recorder.opened.size(), 2);
}

TEST_F(HelpMenuTest, WriteMailStartsAMailToTheMaker) {
    open(programFolder);
    expectNoMessageBox([this] { window->mnhelp()[2]->trigger(); });
    const QUrl url = onlyOpened();
    EXPECT_EQ(url, makerMailTo());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(url.path().contains(u'@')) << url.toString().toStdString();
}

TEST_F(HelpMenuTest, SeparatorAndUnusedEntryDoNothing) {
    open(programFolder);
    expectNoMessageBox([this] {
        // Indices 3 and 4 go straight to the handler; neither may open an address or show a box.
        window->mnhelp_Click(3);
        window->mnhelp_Click(4);
    });
    EXPECT_TRUE(recorder.opened.isEmpty());
}

TEST_F(HelpMenuTest, AboutBoxShowsTheVersionAndTheProjectsLines) {
    open(programFolder);
    const SeenBox seen = closeMessageBox([this] { window->mnhelp()[5]->trigger(); });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QStringLiteral(" 关于..."));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(seen.buttonText, QStringLiteral("确定"));
    // For version 2.0 the minor number is padded to two digits, giving "V2.00".
    EXPECT_EQ(seen.text, aboutText(2, 0));
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("    Vesmira2008 V2.00\n\n")));
    EXPECT_TRUE(recorder.opened.isEmpty());
}

struct AboutCase {
    const char* name;
    int major;
    int minor;
    const char* firstLine;
};

// The row's name, so each ctest entry has a stable name of its own.
void PrintTo(const AboutCase& row, std::ostream* out) { *out << row.name; }

class AboutText : public testing::TestWithParam<AboutCase> {};

// After splitting on line feeds, the text needs at least five lines: the version line, one empty
// line, then non-blank lines. These must name the licence, the home page and the mail address.
TEST_P(AboutText, FirstLineThenAnEmptyLineThenTheProjectsLines) {
    const QStringList lines = aboutText(GetParam().major, GetParam().minor).split(u'\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QString::fromUtf8(GetParam().firstLine));
    EXPECT_EQ(lines[1], QString());
    for (qsizetype i = 2; i < lines.size(); ++i) EXPECT_FALSE(lines[i].trimmed().isEmpty()) << i;
    const QString rest = lines.mid(2).join(u'\n');
    EXPECT_TRUE(rest.contains(QStringLiteral("许可证")));
    EXPECT_TRUE(rest.contains(makerHomePage().toString()));
    EXPECT_TRUE(rest.contains(makerMailTo().path()));
}

// The minor number always takes two digits and the major none extra: 2.5 gives "V2.05", 2.12 gives
// "V2.12", 10.3 gives "V10.03".
constexpr AboutCase kAboutCases[] = {
    {"MinorZero", 2, 0, "    Vesmira2008 V2.00"},    {"MinorFive", 2, 5, "    Vesmira2008 V2.05"},
    {"MinorNine", 2, 9, "    Vesmira2008 V2.09"},    {"MinorTen", 2, 10, "    Vesmira2008 V2.10"},
    {"MinorTwelve", 2, 12, "    Vesmira2008 V2.12"}, {"MajorTen", 10, 3, "    Vesmira2008 V10.03"},
};

INSTANTIATE_TEST_SUITE_P(About, AboutText, testing::ValuesIn(kAboutCases), caseName<AboutCase>);

}  // namespace
}  // namespace vesmira

#include "help_menu_test.moc"
