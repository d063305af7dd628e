#include "history_window/history_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <string>
#include <utility>

#include "common/widgets/qt_text.h"
#include "history/history_rows.h"

namespace vesmira {

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// A field as RFC 4180 writes it: quoted when it holds a comma, a quote or a
// line end.
QByteArray csvField(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

void appendCsvLine(QByteArray& csv, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) csv += ',';
        csv += csvField(fields[i]);
    }
    csv += "\r\n";
}

QStringList captions(int first, int count) {
    QStringList list;
    for (int column = first; column < first + count; ++column)
        list << QString::fromUtf8(kHistoryColumnCaptions[static_cast<std::size_t>(column)]);
    return list;
}

// The lines of a file, at LF, CR LF or CR.
std::vector<QByteArray> fileLines(const QByteArray& bytes) {
    std::vector<QByteArray> lines;
    qsizetype from = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r') continue;
        lines.push_back(bytes.mid(from, i - from));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        from = i + 1;
    }
    if (from < bytes.size()) lines.push_back(bytes.mid(from));
    return lines;
}

}  // namespace

HistoryFileReading readHistoryFile(const QString& path) {
    HistoryFileReading reading;
    const QFileInfo info(path);
    // A FIFO or a device would never end.
    if (!info.isFile()) {
        reading.error = info.exists() ? QStringLiteral("不是普通文件") : QStringLiteral("文件不存在");
        return reading;
    }
    if (info.size() > kLargestHistoryFile) {
        reading.error = QStringLiteral("文件大于 %1 MB").arg(kLargestHistoryFile / (1024 * 1024));
        return reading;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.error = file.errorString();
        return reading;
    }
    QByteArray bytes = file.read(kLargestHistoryFile + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kLargestHistoryFile) {
        reading.error =
            file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("文件过大");
        return reading;
    }
    if (bytes.startsWith(kBom)) bytes.remove(0, 3);

    bool firstLine = true;
    std::vector<std::string> fields;
    const std::vector<QByteArray> lines = fileLines(bytes);
    for (std::size_t number = 0; number < lines.size(); ++number) {
        const QByteArray& line = lines[number];
        const std::optional<std::string> text = utf8Line(std::string_view(line.constData(), line.size()));
        if (text && isBlankLine(*text)) continue;
        std::string problem;
        if (!text || !splitFields(*text, FieldSeparator::Comma, fields, problem)) {
            RowTexts row;
            row[kPaidColumn] = text ? qtText(*text) : QString::fromLatin1(line);
            reading.rows.push_back(std::move(row));
            firstLine = false;
            continue;
        }
        if (std::exchange(firstLine, false) && isHeaderField(fields[0])) continue;
        if (fields.size() > kInputColumns) reading.extraFields.push_back(static_cast<int>(number) + 1);
        RowTexts row;
        for (std::size_t i = 0; i < fields.size() && i < row.size(); ++i) row[i] = qtText(fields[i]);
        reading.rows.push_back(std::move(row));
    }
    return reading;
}

QByteArray historyCsv(const HistoryTableModel& model) {
    QByteArray csv = kBom;
    appendCsvLine(csv, captions(0, kInputColumns));
    for (int row = 0; row < model.rows(); ++row) {
        const RowTexts& texts = model.texts(row);
        if (std::ranges::all_of(texts, [](const QString& text) { return text.trimmed().isEmpty(); }))
            continue;
        appendCsvLine(csv, QStringList(texts.begin(), texts.end()));
    }
    return csv;
}

QByteArray computedCsv(const HistoryTableModel& model) {
    QByteArray csv = kBom;
    appendCsvLine(csv, captions(0, 3) + captions(kInputColumns, kComputedColumns));
    for (int row = 0; row < model.rows(); ++row) {
        QStringList fields = model.lineFields(row);
        if (fields.isEmpty()) {
            if (model.problem(row).isEmpty()) continue;  // blank
            const RowTexts& texts = model.texts(row);
            fields = QStringList{texts[kPaidColumn], texts[kKindColumn], texts[kAmountColumn]};
            while (fields.size() < kFirstComputedField + kComputedColumns) fields << QString();
        }
        appendCsvLine(csv, fields);
    }
    QStringList totals{QString::fromUtf8(kTotalsCaption), QString(), QString()};
    for (const QString& text : model.totalsTexts()) totals << text;
    appendCsvLine(csv, totals);
    return csv;
}

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) return file.errorString();
    return {};
}

std::vector<QStringList> tabRows(const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    QStringList lines = plain.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    std::vector<QStringList> rows;
    rows.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) rows.push_back(line.split(u'\t'));
    return rows;
}

}  // namespace vesmira
