#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "pages/other/deposit_page.h"
#include "tests/case_name.h"
#include "tests/gui/window_fixture.h"

namespace vesmira {
namespace {

// Permission bits do not stop root, and the tests may run as root: while this
// lives, the calling thread lowers its capabilities to override them, so a
// read-only folder or an unreadable file is what it is for any user.
class PermissionBitsEnforced {
public:
    PermissionBitsEnforced() {
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~PermissionBitsEnforced() {
        if (lowered_) syscall(SYS_capset, &header_, saved_);
    }
    PermissionBitsEnforced(const PermissionBitsEnforced&) = delete;
    PermissionBitsEnforced& operator=(const PermissionBitsEnforced&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The window is opened by each test, after it has prepared the settings file.
class SettingsTest : public WindowTest {
protected:
    void SetUp() override {}

    QLineEdit* rateBox() { return window->depositPage()->Textsd8[2]; }

    // Closes the window as the user does, which must show no message.
    void closeWindow() {
        expectNoMessageBox([this] { window->close(); });
        EXPECT_FALSE(window->isVisible());
    }

    // Closes the window, which must say that the settings were not saved.
    SeenBox closeWindowSayingNotSaved() {
        const SeenBox seen = closeMessageBox([this] { window->close(); });
        EXPECT_FALSE(window->isVisible());
        return seen;
    }

    // Opens the window, which must show no message.
    void openWithoutMessage() {
        expectNoMessageBox([this] { open(); });
    }

    QString settingsFolder() const { return QFileInfo(settingsPath()).absolutePath(); }
};

TEST_F(SettingsTest, FirstRunShowsDefaultsAndCloseStoresBoth) {
    // Given no settings file,
    ASSERT_FALSE(QFileInfo::exists(settingsPath()));
    openWithoutMessage();
    // the boxes show the designed texts;
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("2000"));
    EXPECT_EQ(rateBox()->text(), QStringLiteral("0.0072"));
    // closing writes both keys in the group "setting" of an INI file.
    closeWindow();
    EXPECT_EQ(contents(settingsPath()), QByteArray("[setting]\nkcbz=2000\nlilv=0.0072\n"));
    EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"vesmira.ini"});
}

TEST_F(SettingsTest, ChangedValueSurvivesRestart) {
    open();
    deductionBox()->setText(QStringLiteral("3500"));
    closeWindow();
    open();
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("3500"));
    EXPECT_EQ(rateBox()->text(), QStringLiteral("0.0072"));
}

TEST_F(SettingsTest, RateOfAPageNeverShownIsStoredAgainUnchanged) {
    // Given a stored rate, when the window opens and closes without the
    // deposit page ever being shown, the rate is written back as it was.
    writeFile(settingsPath(), "[setting]\nkcbz=3000\nlilv=0.0099\n");
    openWithoutMessage();
    closeWindow();
    EXPECT_EQ(contents(settingsPath()), QByteArray("[setting]\nkcbz=3000\nlilv=0.0099\n"));
    // and the page shows it once opened.
    open();
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_EQ(rateBox()->text(), QStringLiteral("0.0099"));
}

TEST_F(SettingsTest, TypedIntoTheBoxesSurvivesRestart) {
    open();
    deductionBox()->selectAll();
    QTest::keyClicks(deductionBox(), QStringLiteral("4800"));
    rateBox()->selectAll();
    QTest::keyClicks(rateBox(), QStringLiteral("0.0036"));
    closeWindow();
    open();
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("4800"));
    EXPECT_EQ(rateBox()->text(), QStringLiteral("0.0036"));
}

TEST_F(SettingsTest, StoredEmptyDeductionIsKeptAndDeductsNothing) {
    open();
    deductionBox()->clear();
    closeWindow();
    open();
    // An empty text is a stored value, not a missing one.
    EXPECT_EQ(deductionBox()->text(), QString());
    // Taxable 500 is the top of the 5 % bracket.
    enterAmount(QStringLiteral("500"));
    EXPECT_EQ(resultBox()->text(), QStringLiteral("25.00"));
}

TEST_F(SettingsTest, StoredTextWithCommaDeductsTheNumberBeforeIt) {
    open();
    deductionBox()->setText(QStringLiteral("2,000"));
    closeWindow();
    open();
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("2,000"));
    // 2,000 deducts 2: 502 leaves 500, taxed at 5 %.
    enterAmount(QStringLiteral("502"));
    EXPECT_EQ(resultBox()->text(), QStringLiteral("25.00"));
}

struct OddText {
    const char* name;
    const char* text;
};

// The row's name, so each ctest entry has a stable name of its own.
void PrintTo(const OddText& row, std::ostream* out) { *out << row.name; }

class OddTextRoundTrip : public SettingsTest, public testing::WithParamInterface<OddText> {};

TEST_P(OddTextRoundTrip, IsKeptExactly) {
    const QString text = QString::fromUtf8(GetParam().text);
    open();
    deductionBox()->setText(text);
    rateBox()->setText(text + QStringLiteral("%"));
    closeWindow();
    open();
    EXPECT_EQ(deductionBox()->text(), text);
    EXPECT_EQ(rateBox()->text(), text + QStringLiteral("%"));
}

constexpr OddText kOddTexts[] = {
    {"Empty", ""},
    {"Comma", "2,000"},
    {"Letters", "abc"},
    {"EqualsSign", "="},
    {"Semicolon", ";"},
    {"SectionLike", "[x]"},
    {"SectionHeaderLike", "[setting]"},
    {"DoubleQuotes", "\"4800\""},
    {"SingleQuote", "'"},
    {"Chinese", "四千八百元"},
    {"LeadingAndTrailingBlanks", "  4800  "},
    {"OnlyBlanks", "   "},
    {"Tab", "48\t00"},
    {"Backslash", "C:\\4800"},
    {"AtSign", "@ByteArray(4800)"},
    {"Hash", "#4800"},
    {"KeyValueLike", "kcbz=1;lilv=2,3"},
    {"Expression", "2000+2800"},
};

INSTANTIATE_TEST_SUITE_P(Settings, OddTextRoundTrip, testing::ValuesIn(kOddTexts), caseName<OddText>);

TEST_F(SettingsTest, HandEditedCommaWithoutQuotesIsTheTextTyped) {
    // An editor may write 2,000 without the quotes QSettings puts around it.
    writeFile(settingsPath(), "[setting]\nkcbz=2,000\nlilv=0.0072\n");
    open();
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("2,000"));
}

TEST_F(SettingsTest, MissingKeyGivesItsDefaultOnly) {
    writeFile(settingsPath(), "[setting]\nlilv=0.01\n");
    open();
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("2000"));
    EXPECT_EQ(rateBox()->text(), QStringLiteral("0.01"));
}

TEST_F(SettingsTest, OtherGroupsOfTheFileAreKept) {
    writeFile(settingsPath(), "[other]\nkey=value\n\n[setting]\nkcbz=3000\nlilv=0.01\n");
    open();
    closeWindow();
    EXPECT_EQ(contents(settingsPath()),
              QByteArray("[other]\nkey=value\n\n[setting]\nkcbz=3000\nlilv=0.01\n"));
}

TEST_F(SettingsTest, CopyClosedLastWinsForBothKeys) {
    // Two copies started with the defaults; the other copy closes first with its values,
    writeFile(settingsPath(), "[setting]\nkcbz=4000\nlilv=0.02\n");
    open();
    writeFile(settingsPath(), "[setting]\nkcbz=5000\nlilv=0.0333\n");
    // this one closes last: both of its texts are stored, the rate it never changed included.
    deductionBox()->setText(QStringLiteral("4800"));
    closeWindow();
    EXPECT_EQ(contents(settingsPath()), QByteArray("[setting]\nkcbz=4800\nlilv=0.02\n"));
}

struct BadFile {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const BadFile& row, std::ostream* out) { *out << row.name; }

class BadSettingsFile : public SettingsTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadSettingsFile, GivesDefaultsSilentlyAndIsKeptAsideAtClose) {
    const QByteArray bad = GetParam().bytes;
    writeFile(settingsPath(), bad);
    // Given a settings file that cannot be trusted, the window opens without a message
    openWithoutMessage();
    // and shows the defaults, even for a key that looks readable.
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("2000"));
    EXPECT_EQ(rateBox()->text(), QStringLiteral("0.0072"));
    // Closing keeps the old file aside and writes a sound one.
    deductionBox()->setText(QStringLiteral("4800"));
    closeWindow();
    EXPECT_EQ(contents(settingsPath() + QStringLiteral(".unreadable")), bad);
    EXPECT_EQ(contents(settingsPath()), QByteArray("[setting]\nkcbz=4800\nlilv=0.0072\n"));
    open();
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("4800"));
}

const BadFile kBadFiles[] = {
    {"UnclosedSection", "[setting\nkcbz=3500\nlilv=0.01\n"},
    {"LineWithoutEqualsSign", "[setting]\nkcbz=3500\nlilv=0.01\nthis line is broken\n"},
    {"NotUtf8", "[setting]\nkcbz=\xb6\xfe\xc7\xa7\nlilv=0.01\n"},
    {"BinaryGarbage", QByteArray("\x00\x01\x02\xff\xfe", 5) + "[setting]\nkcbz=3500\n"},
    {"HalfWrittenHeader", "[sett"},
};

INSTANTIATE_TEST_SUITE_P(Settings, BadSettingsFile, testing::ValuesIn(kBadFiles), caseName<BadFile>);

TEST_F(SettingsTest, UnreadableFileGivesDefaultsSilentlyAndIsKeptAside) {
    writeFile(settingsPath(), "[setting]\nkcbz=3500\n");
    ASSERT_TRUE(QFile::setPermissions(settingsPath(), QFileDevice::WriteOwner));
    const PermissionBitsEnforced enforced;
    ASSERT_FALSE(QFile(settingsPath()).open(QIODevice::ReadOnly)) << "the file is still readable";
    openWithoutMessage();
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("2000"));
    // The folder is the user's own: the unreadable file is put aside and a new one written.
    closeWindow();
    EXPECT_TRUE(QFileInfo::exists(settingsPath() + QStringLiteral(".unreadable")));
    EXPECT_EQ(contents(settingsPath()), QByteArray("[setting]\nkcbz=2000\nlilv=0.0072\n"));
}

// The kind of what stands at `path` itself (a link is a link): S_IFREG,
// S_IFIFO, S_IFLNK ..., or 0 when nothing does.
mode_t kindAt(const QString& path) {
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// Frees a reader blocked on the FIFO at `path` once `patience` has passed, by
// opening it for writing, and records that it had to: the program must never
// wait for another program to write there.
class FifoRescue {
public:
    explicit FifoRescue(const QString& path) : path_(QFile::encodeName(path)), thread_([this] { watch(); }) {}
    ~FifoRescue() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        stopped_.notify_all();
        thread_.join();
    }
    FifoRescue(const FifoRescue&) = delete;
    FifoRescue& operator=(const FifoRescue&) = delete;

    bool hadToRescue() const { return rescued_; }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (stopped_.wait_for(lock, std::chrono::seconds(20), [this] { return stop_; })) return;
        do {
            // Opening for writing without waiting succeeds only while a reader waits.
            const int fd = kindAt(QFile::decodeName(path_)) == S_IFIFO
                               ? ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)
                               : -1;
            if (fd >= 0) {
                rescued_ = true;
                ::close(fd);
            }
        } while (!stopped_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; }));
    }

    const QByteArray path_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::atomic<bool> rescued_ = false;
    std::thread thread_;
};

// Something in place of the settings file that is no settings file to read.
struct NotAFile {
    const char* name;
    void (*make)(const QString& path);
};

void PrintTo(const NotAFile& row, std::ostream* out) { *out << row.name; }

const NotAFile kNotAFile[] = {
    // A FIFO no program writes to: opening it to read would wait for a writer.
    {"Fifo", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
    // A device that never ends.
    {"LinkToDevZero",
     [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); }},
    // A regular file of 4 GiB that takes no room on the disk.
    {"HugeSparseFile",
     [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_TRUE(file.resize(qint64{4} << 30));
     }},
};

class NotASettingsFile : public SettingsTest, public testing::WithParamInterface<NotAFile> {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(settingsFolder()));
        GetParam().make(settingsPath());
        kind = kindAt(settingsPath());
    }

    mode_t kind = 0;
};

TEST_P(NotASettingsFile, GivesDefaultsAndIsReplacedByARegularFileAtClose) {
    const FifoRescue rescue(settingsPath());
    // Given something in place of the settings file that is no settings file,
    // the window opens at once without a message and shows the defaults;
    openWithoutMessage();
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("2000"));
    EXPECT_EQ(rateBox()->text(), QStringLiteral("0.0072"));
    // closing puts it aside as it was and writes a regular file in its place;
    deductionBox()->setText(QStringLiteral("4800"));
    closeWindow();
    EXPECT_EQ(kindAt(settingsPath() + QStringLiteral(".unreadable")), kind);
    EXPECT_EQ(kindAt(settingsPath()), mode_t{S_IFREG});
    EXPECT_EQ(contents(settingsPath()), QByteArray("[setting]\nkcbz=4800\nlilv=0.0072\n"));
    // the next start reads it.
    openWithoutMessage();
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("4800"));
    EXPECT_FALSE(rescue.hadToRescue()) << "a read waited for a program to write to the FIFO";
}

TEST_P(NotASettingsFile, InAReadOnlyFolderTheCloseSaysSoAndLeavesIt) {
    const FifoRescue rescue(settingsPath());
    const QFileDevice::Permissions writable = QFileInfo(settingsFolder()).permissions();
    ASSERT_TRUE(QFile::setPermissions(settingsFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    SeenBox seen;
    {
        const PermissionBitsEnforced enforced;
        // Given it in a folder that cannot be written, the window opens with the defaults,
        openWithoutMessage();
        EXPECT_EQ(deductionBox()->text(), QStringLiteral("2000"));
        // and closing says that the settings were not saved.
        seen = closeWindowSayingNotSaved();
    }
    ASSERT_TRUE(QFile::setPermissions(settingsFolder(), writable));
    EXPECT_TRUE(seen.text.contains(settingsPath())) << seen.text.toStdString();
    EXPECT_EQ(kindAt(settingsPath()), kind);
    EXPECT_EQ(kindAt(settingsPath() + QStringLiteral(".unreadable")), mode_t{0});
    EXPECT_FALSE(rescue.hadToRescue()) << "a read waited for a program to write to the FIFO";
}

INSTANTIATE_TEST_SUITE_P(Settings, NotASettingsFile, testing::ValuesIn(kNotAFile), caseName<NotAFile>);

TEST_F(SettingsTest, FolderInPlaceOfTheFileGivesDefaults) {
    ASSERT_TRUE(QDir().mkpath(settingsPath()));
    openWithoutMessage();
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("2000"));
    closeWindow();
    EXPECT_EQ(contents(settingsPath()), QByteArray("[setting]\nkcbz=2000\nlilv=0.0072\n"));
}

TEST_F(SettingsTest, ReadOnlyFolderLeavesTheOldFileAndStillCloses) {
    const QByteArray old = "[setting]\nkcbz=3500\nlilv=0.01\n";
    writeFile(settingsPath(), old);
    open();
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("3500"));
    deductionBox()->setText(QStringLiteral("4800"));
    const QFileDevice::Permissions writable = QFileInfo(settingsFolder()).permissions();
    ASSERT_TRUE(QFile::setPermissions(settingsFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    SeenBox seen;
    {
        const PermissionBitsEnforced enforced;
        ASSERT_FALSE(QFile(settingsFolder() + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
            << "the folder is still writable";
        // Closing says that the settings were not saved, and the window closes all the same.
        seen = closeWindowSayingNotSaved();
    }
    ASSERT_TRUE(QFile::setPermissions(settingsFolder(), writable));
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QStringLiteral("提示"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(seen.buttonText, QStringLiteral("确定"));
    EXPECT_TRUE(seen.text.contains(settingsPath())) << seen.text.toStdString();
    // The old file is untouched and nothing else was left in the folder.
    EXPECT_EQ(contents(settingsPath()), old);
    EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"vesmira.ini"});
}

TEST_F(SettingsTest, ReadOnlyConfigurationFolderOnFirstRunStillCloses) {
    const QFileDevice::Permissions writable = QFileInfo(configHome.path()).permissions();
    ASSERT_TRUE(QFile::setPermissions(configHome.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    SeenBox seen;
    {
        const PermissionBitsEnforced enforced;
        openWithoutMessage();
        EXPECT_EQ(deductionBox()->text(), QStringLiteral("2000"));
        seen = closeWindowSayingNotSaved();
    }
    ASSERT_TRUE(QFile::setPermissions(configHome.path(), writable));
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(QDir(configHome.path()).isEmpty());
}

TEST_F(SettingsTest, FileInPlaceOfTheFolderStillCloses) {
    // Not even root can make a folder where a file stands.
    writeFile(settingsFolder(), "not a folder");
    openWithoutMessage();
    EXPECT_EQ(deductionBox()->text(), QStringLiteral("2000"));
    closeWindowSayingNotSaved();
    EXPECT_EQ(contents(settingsFolder()), QByteArray("not a folder"));
}

// One copy of the program, run as a child process by the test below: it
// opens and closes the window kRuns times, each time with both boxes set to
// its name and the run's number.
constexpr int kRuns = 25;

TEST(SettingsCopy, DISABLED_OpensAndClosesRepeatedly) {
    const QString configHome = qEnvironmentVariable("VESMIRA_TEST_CONFIG_HOME");
    const QString name = qEnvironmentVariable("VESMIRA_TEST_COPY");
    ASSERT_FALSE(configHome.isEmpty());
    QTemporaryDir programFolder;
    for (int run = 0; run < kRuns; ++run) {
        Frmmain window(programFolder.path(), QGuiApplication::clipboard(),
                       SettingsFile(SettingsFile::pathIn(configHome)));
        window.show();
        const QString text = QStringLiteral("%1-%2").arg(name).arg(run);
        window.wagesPage()->setDeduction(text);
        window.depositPage()->setRate(text);
        ASSERT_TRUE(window.close());
    }
}

TEST_F(SettingsTest, TwoCopiesClosingTogetherNeverLeaveABrokenOrMixedFile) {
    std::array<QProcess, 2> copies;
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VESMIRA_TEST_CONFIG_HOME"), configHome.path());
        env.insert(QStringLiteral("VESMIRA_TEST_COPY"), i == 0 ? QStringLiteral("A") : QStringLiteral("B"));
        copies[i].setProcessEnvironment(env);
        copies[i].setStandardOutputFile(QProcess::nullDevice());
        copies[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copies[i].start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_also_run_disabled_tests"),
                         QStringLiteral("--gtest_filter=SettingsCopy.DISABLED_OpensAndClosesRepeatedly")});
        ASSERT_TRUE(copies[i].waitForStarted());
    }
    // Every look at the file while both write finds a whole file, whose two
    // texts come from one and the same close.
    const SettingsFile file(settingsPath());
    int looks = 0;
    // Only a copy stuck in a message box would take this long.
    const QDeadlineTimer stuck(std::chrono::minutes(3));
    while (copies[0].state() != QProcess::NotRunning || copies[1].state() != QProcess::NotRunning) {
        if (stuck.hasExpired()) {
            for (QProcess& copy : copies) copy.kill();
            FAIL() << "a copy did not finish";
        }
        for (QProcess& copy : copies) copy.waitForFinished(1);
        // Before the first close there is no file; from then on it is always whole.
        if (!QFileInfo::exists(settingsPath())) continue;
        const std::optional<QHash<QString, QString>> stored = file.readGroup(QStringLiteral("setting"));
        ASSERT_TRUE(stored.has_value()) << "a broken file after " << looks << " looks";
        ASSERT_EQ(stored->size(), 2) << "a half-written file after " << looks << " looks";
        ASSERT_EQ(stored->value(QStringLiteral("kcbz")), stored->value(QStringLiteral("lilv")));
        ++looks;
    }
    for (QProcess& copy : copies) {
        EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy.exitCode(), 0);
    }
    // The copy that closed last wins for both keys.
    const std::optional<QHash<QString, QString>> last = file.readGroup(QStringLiteral("setting"));
    ASSERT_TRUE(last.has_value());
    const QString kcbz = last->value(QStringLiteral("kcbz"));
    EXPECT_TRUE(kcbz == QStringLiteral("A-%1").arg(kRuns - 1) ||
                kcbz == QStringLiteral("B-%1").arg(kRuns - 1))
        << kcbz.toStdString();
    EXPECT_EQ(last->value(QStringLiteral("lilv")), kcbz);
    EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"vesmira.ini"});
}

TEST(SettingsPath, IsVesmiraIniInTheVesmiraFolderOfTheConfigurationFolder) {
    EXPECT_EQ(SettingsFile::pathIn(QStringLiteral("/home/user/.config")),
              QStringLiteral("/home/user/.config/vesmira/vesmira.ini"));
}

}  // namespace
}  // namespace vesmira
