#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vesmira {

// The per-user settings: texts by group and key in one INI file, read and
// written through QSettings.
class SettingsFile {
public:
    explicit SettingsFile(QString path);

    // The file in a configuration folder: <folder>/vesmira/vesmira.ini.
    static QString pathIn(const QString& configFolder);

    const QString& path() const { return path_; }

    // The texts stored in `group`, by key; empty when there is no file yet.
    // Nothing (std::nullopt) when the file cannot be read, is no regular file
    // (a FIFO, a device, a folder), is larger than 1 MiB, is not UTF-8 or is
    // not well-formed INI: such a file is not trusted for any of its keys.
    // Nothing here waits for another program or reads without end.
    [[nodiscard]] std::optional<QHash<QString, QString>> readGroup(const QString& group) const;

    // Stores every text of `texts` in `group` in one write. The new file
    // replaces the old one only when it is complete, so a failed write leaves
    // the old file as it was. A file that readGroup would not trust is first
    // kept aside as <path>.unreadable (renamed, whatever its kind) and
    // replaced by a fresh regular file. Returns false when the file could not
    // be written or the untrusted one not moved aside.
    [[nodiscard]] bool writeGroup(const QString& group,
                                  const std::vector<std::pair<QString, QString>>& texts) const;

private:
    std::optional<QHash<QString, QString>> parseGroup(const QByteArray& bytes, const QString& group) const;

    QString path_;
};

}  // namespace vesmira
