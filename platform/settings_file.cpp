#include "platform/settings_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryFile>

namespace vesmira {

namespace {

// A value QSettings split at unquoted commas was a text with commas in a file
// edited by hand ("2,000"): it is taken back as that text.
std::optional<QString> storedText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u',');
    if (value.typeId() == QMetaType::QString) return value.toString();
    return std::nullopt;
}

}  // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

QString SettingsFile::pathIn(const QString& configFolder) {
    return configFolder + QStringLiteral("/vesmira/vesmira.ini");
}

std::optional<QHash<QString, QString>> SettingsFile::readGroup(const QString& group) const {
    QFile file(path_);
    if (!file.exists()) return QHash<QString, QString>{};
    // QSettings would read a file it cannot open as an empty one.
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    file.close();
    return parseGroup(bytes, group);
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
    // would hide a failed write. An untrusted file is therefore moved aside
    // first, and the new one written from nothing.
    if (QFileInfo::exists(path_) && !readGroup(group)) {
        const QString aside = path_ + QStringLiteral(".unreadable");
        QFile::remove(aside);
        if (!QFile::rename(path_, aside)) return false;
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
