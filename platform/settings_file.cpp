#include "platform/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>

namespace vesmira {

namespace {

// A value QSettings split at unquoted commas was a text with commas in a file
// edited by hand ("2,000"): it is taken back as that text.
std::optional<QString> storedText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u',');
    if (value.typeId() == QMetaType::QString) return value.toString();
    return std::nullopt;
}

// The file holds two short texts; anything larger is no settings file of
// this program, and a huge or sparse file is not read into memory.
constexpr qint64 kLargestSettingsFile = 1024 * 1024;

// The bytes of an open regular file of at most kLargestSettingsFile bytes.
// The kind is checked on the open descriptor, so a FIFO or a device (a link
// to /dev/zero never ends) is refused even when swapped in after the path
// was looked at.
std::optional<QByteArray> regularFileBytes(int fd) {
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLargestSettingsFile)
        return std::nullopt;
    QByteArray bytes(kLargestSettingsFile + 1, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        const ssize_t got = ::read(fd, bytes.data() + used, static_cast<std::size_t>(bytes.size() - used));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        used += got;
        // The file grew past its size while it was read.
        if (used > kLargestSettingsFile) return std::nullopt;
    }
    bytes.truncate(used);
    return bytes;
}

}  // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

QString SettingsFile::pathIn(const QString& configFolder) {
    return configFolder + QStringLiteral("/vesmira/vesmira.ini");
}

std::optional<QHash<QString, QString>> SettingsFile::readGroup(const QString& group) const {
    // Opened without waiting: a FIFO would otherwise block until some program
    // wrote to it. QSettings would read a file it cannot open as an empty one.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return QHash<QString, QString>{};  // no file yet
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = regularFileBytes(fd);
    ::close(fd);
    if (!bytes) return std::nullopt;
    return parseGroup(*bytes, group);
}

std::optional<QHash<QString, QString>> SettingsFile::parseGroup(const QByteArray& bytes,
                                                                const QString& group) const {
    // QSettings would read bytes that are not UTF-8 as replacement characters.
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString decoded = utf8(bytes);
    if (utf8.hasError()) return std::nullopt;

    // QSettings keeps one parse of each file per process and parses it again
    // only when its size or time changes, so a second look at an unchanged
    // file would not see its errors again. The bytes are parsed from a copy
    // of their own; only when no copy can be made is the file itself parsed.
    QTemporaryFile copy;
    const bool copied = copy.open() && copy.write(bytes) == bytes.size() && copy.flush();
    QSettings settings(copied ? copy.fileName() : path_, QSettings::IniFormat);
    // Every section is parsed now, so a malformed line anywhere is seen.
    [[maybe_unused]] const QStringList all = settings.allKeys();
    if (settings.status() != QSettings::NoError) return std::nullopt;
    QHash<QString, QString> texts;
    settings.beginGroup(group);
    for (const QString& key : settings.childKeys())
        if (std::optional<QString> text = storedText(settings.value(key))) texts.insert(key, *text);
    settings.endGroup();
    return texts;
}

bool SettingsFile::writeGroup(const QString& group,
                              const std::vector<std::pair<QString, QString>>& texts) const {
    // QSettings keeps the first error it meets: a parse error of the old file
    // would hide a failed write. An untrusted file (a FIFO or a device
    // included, which QSettings must never open) is therefore moved aside
    // first, and the new one written from nothing. A plain rename: QFile's
    // would fall back to copying what cannot be renamed.
    struct stat info;
    if (::lstat(QFile::encodeName(path_).constData(), &info) == 0 && !readGroup(group)) {
        const QString aside = path_ + QStringLiteral(".unreadable");
        QFile::remove(aside);
        if (std::rename(QFile::encodeName(path_).constData(), QFile::encodeName(aside).constData()) != 0)
            return false;
    }
    // QSettings writes through QSaveFile under a lock file (atomic sync is
    // required by default): the file is replaced in one rename, or not at all.
    QSettings settings(path_, QSettings::IniFormat);
    settings.setAtomicSyncRequired(true);
    settings.beginGroup(group);
    for (const auto& [key, text] : texts) settings.setValue(key, text);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace vesmira
