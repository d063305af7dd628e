#include "history_window/history_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <string>
#include <utility>

#include "common/widgets/qt_text.h"
#include "history/history_reader.h"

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
    for (int column = first; column < first + count; ++column) list << columnCaption(column);
    return list;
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
    const QByteArray bytes = file.read(kLargestHistoryFile + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kLargestHistoryFile) {
        reading.error =
            file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("文件过大");
        return reading;
    }
    HistoryReader reader(FieldSeparator::Comma, HeaderLine::Detect, [&](InputLine& line) {
        InputRow row;
        switch (line.status) {
            case InputLine::Status::Blank:
            case InputLine::Status::Header:
                return;
            case InputLine::Status::Unread: {
                const std::optional<std::string> text = utf8Line(line.bytes);
                row.cells[kPaidColumn] =
                    text ? qtText(*text)
                         : QString::fromLatin1(line.bytes.data(), qsizetype(line.bytes.size()));
                row.unread = qtText(line.problem);
                break;
            }
            case InputLine::Status::Row:
            case InputLine::Status::RowProblem:
                if (line.fields.size() > kInputColumns) reading.extraFields.push_back(int(line.number));
                for (std::size_t i = 0; i < line.fields.size() && i < row.cells.size(); ++i)
                    row.cells[i] = qtText(line.fields[i]);
                break;
        }
        reading.rows.push_back(std::move(row));
    });
    reader.readAll(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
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
    QStringList header;
    for (const OutputColumn& column : kOutputColumns) header << qtText(column.caption);
    appendCsvLine(csv, header);
    for (int row = 0; row < model.rows(); ++row) {
        QStringList fields = model.outputFields(row);
        if (fields.isEmpty()) {
            if (model.problem(row).isEmpty()) continue;  // blank
            const RowTexts& texts = model.texts(row);
            fields = QStringList{texts[kPaidColumn], texts[kKindColumn], texts[kAmountColumn]};
            while (fields.size() < static_cast<qsizetype>(kOutputColumnCount)) fields << QString();
        }
        appendCsvLine(csv, fields);
    }
    QStringList totals{qtText(kTotalsCaption), QString(), QString()};
    for (int column = kInputColumns; column < kHistoryColumns; ++column) totals << model.totalText(column);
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

}  // namespace vesmira
