#include "history_window/history_settings.h"

#include <QCheckBox>
#include <QDateEdit>
#include <utility>
#include <vector>

#include "history_window/history_window.h"
#include "platform/settings_file.h"

namespace vesmira {

namespace {

QString flag(const QCheckBox* box) { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

const std::array<HistorySetting, 6> kHistorySettings = {{
    {"geometry", "", [](const HistoryWindow& w) { return QString::fromLatin1(w.saveGeometry().toBase64()); },
     [](HistoryWindow& w, const QString& text) {
         if (!text.isEmpty()) w.restoreGeometry(QByteArray::fromBase64(text.toLatin1()));
     }},
    {"foreigner", "0", [](const HistoryWindow& w) { return flag(w.foreignerBox); },
     [](HistoryWindow& w, const QString& text) { w.foreignerBox->setChecked(text == u'1'); }},
    {"settle", "0", [](const HistoryWindow& w) { return flag(w.settleBox); },
     [](HistoryWindow& w, const QString& text) { w.settleBox->setChecked(text == u'1'); }},
    {"settleDate", "", [](const HistoryWindow& w) { return w.settleDate->date().toString(Qt::ISODate); },
     [](HistoryWindow& w, const QString& text) {
         if (const QDate date = QDate::fromString(text, Qt::ISODate); date.isValid())
             w.settleDate->setDate(date);
     }},
    {"bonusCombined", "0", [](const HistoryWindow& w) { return flag(w.bonusCombinedBox); },
     [](HistoryWindow& w, const QString& text) { w.bonusCombinedBox->setChecked(text == u'1'); }},
    {"folder", "", [](const HistoryWindow& w) { return w.lastFolder(); },
     [](HistoryWindow& w, const QString& text) { w.setLastFolder(text); }},
}};

void restoreHistorySettings(HistoryWindow& window, const SettingsFile& file) {
    const std::optional<QHash<QString, QString>> stored =
        file.readGroup(QString::fromLatin1(kHistorySettingsGroup));
    for (const HistorySetting& setting : kHistorySettings) {
        const QString key = QString::fromLatin1(setting.key);
        setting.setText(window, stored && stored->contains(key) ? stored->value(key)
                                                                : QString::fromLatin1(setting.defaultText));
    }
}

bool saveHistorySettings(const HistoryWindow& window, const SettingsFile& file) {
    std::vector<std::pair<QString, QString>> texts;
    for (const HistorySetting& setting : kHistorySettings)
        texts.emplace_back(QString::fromLatin1(setting.key), setting.text(window));
    return file.writeGroup(QString::fromLatin1(kHistorySettingsGroup), texts);
}

}  // namespace vesmira
