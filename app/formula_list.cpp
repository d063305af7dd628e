#include "app/formula_list.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

namespace vesmira {

namespace {

QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    QStringDecoder gbk("GB18030");
    return gbk.isValid() ? QString(gbk(bytes)) : QString::fromLocal8Bit(bytes);
}

void addTrimmed(QStringView line, QStringList& items) {
    qsizetype from = 0;
    qsizetype to = line.size();
    while (from < to && line[from] == u' ') ++from;
    while (to > from && line[to - 1] == u' ') --to;
    if (from < to) items.append(line.mid(from, to - from).toString());
}

}  // namespace

QStringList formulaItems(const QByteArray& bytes) {
    const QString text = decode(bytes);
    QStringList items;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        addTrimmed(QStringView(text).mid(start, i - start), items);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    addTrimmed(QStringView(text).mid(start), items);
    return items;
}

QStringList readFormulaList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return formulaItems(file.readAll());
}

QString formulaListPath(const QString& appDir) {
    const QString name = QStringLiteral("calc.ini");
    const QStringList candidates{
        appDir + name,
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/vesmira/") + name,
        QStringLiteral(VESMIRA_DATA_DIR "/") + name,
    };
    for (const QString& path : candidates)
        if (QFileInfo::exists(path)) return path;
    return candidates.front();
}

}  // namespace vesmira
