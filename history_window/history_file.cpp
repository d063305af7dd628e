#include "history_window/history_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "common/widgets/qt_text.h"
#include "history/history_reader.h"
#include "history_window/workbook_reader.h"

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
    csv += csvLine(fields);
    csv += "\r\n";
}

QStringList captions(int first, int count) {
    QStringList list;
    for (int column = first; column < first + count; ++column) list << columnCaption(column);
    return list;
}

QByteArray byteArray(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The first line end of a file, which its saving keeps.
QByteArray firstLineEnd(const QByteArray& bytes) {
    const qsizetype at = bytes.indexOf('\n');
    const qsizetype cr = bytes.indexOf('\r');
    if (cr >= 0 && (at < 0 || cr < at)) return cr + 1 < bytes.size() && bytes[cr + 1] == '\n' ? "\r\n" : "\r";
    return at >= 0 ? QByteArray("\n") : QByteArray("\r\n");
}

}  // namespace

QByteArray csvLine(const QStringList& fields) {
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += csvField(fields[i]);
    }
    return line;
}

bool isWorkbookName(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0;
}

QString nameToSave(const QString& typed, FileKind chosen) {
    if (!QFileInfo(typed).suffix().isEmpty()) return typed;
    switch (chosen) {
        case FileKind::Csv:
            return typed + QStringLiteral(".csv");
        case FileKind::Workbook:
            return typed + QStringLiteral(".xlsx");
        case FileKind::Any:
            break;
    }
    return typed;
}

CsvShape newCsvShape() {
    CsvShape shape;
    shape.header = csvLine(captions(0, kInputColumns));
    return shape;
}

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
    // A workbook's first sheet is read as the CSV lines of its rows, so that
    // everything the reader does holds for it too.
    reading.shape.workbook = isWorkbookName(path) || bytes.startsWith("PK\x03\x04");
    if (reading.shape.workbook) {
        SheetCsv sheet = firstSheetCsv(bytes, kLargestHistoryFile);
        if (!sheet.error.isEmpty()) {
            reading.error = sheet.error;
            return reading;
        }
        bytes = std::move(sheet.csv);
    }
    // Any other file that is not text would load as one row of garbage, and
    // a save would then overwrite it.
    if (bytes.contains('\0')) {
        reading.error = QStringLiteral("不是文本文件（含有 NUL 字节）");
        return reading;
    }
    reading.shape.bom = reading.shape.workbook || bytes.startsWith(kBom);
    reading.shape.lineEnd = firstLineEnd(bytes);
    HistoryReader reader(FieldSeparator::Comma, HeaderLine::Detect, [&](InputLine& line) {
        InputRow row;
        row.line = byteArray(line.bytes);
        switch (line.status) {
            case InputLine::Status::Blank:
                return;
            case InputLine::Status::Header:
                reading.shape.header = row.line;
                reading.header = qtText(line.fields[0]);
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
                for (std::size_t i = 0; i < line.fields.size(); ++i) {
                    QString text = qtText(line.fields[i]);
                    if (i >= row.cells.size()) {
                        row.extra << text;
                        continue;
                    }
                    if (text.size() > kLongestCell) {
                        text.truncate(kLongestCell);
                        row.unread =
                            QStringLiteral("第 %1 个字段长于 %2 个字符，未读入").arg(i + 1).arg(kLongestCell);
                    }
                    row.cells[i] = text;
                }
                break;
        }
        reading.rows.push_back(std::move(row));
    });
    reader.readAll(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    reading.shape.gbk = reader.isGbk();
    reading.shape.linesGbk = reading.shape.gbk;
    return reading;
}

QByteArray historyCsv(const HistoryTableModel& model, const CsvShape& shape) {
    // A line kept as GBK bytes, in a file now written as UTF-8.
    const auto kept = [&shape](const QByteArray& line) {
        if (!shape.linesGbk || shape.gbk) return line;
        const std::optional<std::string> utf8 =
            utf8Line(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
        return utf8 ? byteArray(*utf8) : line;
    };
    QByteArray csv = shape.bom ? kBom : "";
    if (!shape.header.isEmpty()) csv += kept(shape.header) + shape.lineEnd;
    for (int row = 0; row < model.rows(); ++row) {
        const InputRow& input = model.inputRow(row);
        if (input.isBlank()) continue;
        if (!input.line.isEmpty()) {
            csv += kept(input.line);
        } else {
            const QByteArray line =
                csvLine(QStringList(input.cells.begin(), input.cells.end()) + input.extra);
            if (!shape.gbk) {
                csv += line;
            } else {
                // QString::toUtf8 always gives valid UTF-8, which GB18030 can write.
                const std::optional<std::string> gbk =
                    gb18030Bytes(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
                csv += gbk ? byteArray(*gbk) : line;
            }
        }
        csv += shape.lineEnd;
    }
    return csv;
}

QByteArray computedCsv(const HistoryTableModel& model) {
    QByteArray csv = kBom;
    appendCsvLine(csv, outputCaptions());
    for (int row = 0; row < model.rows(); ++row) {
        QStringList fields = model.outputFields(row);
        if (fields.isEmpty()) {
            if (model.problem(row).isEmpty()) continue;  // blank
            const RowTexts& texts = model.texts(row);
            fields = QStringList{texts[kPaidColumn], texts[kKindColumn], texts[kAmountColumn]};
            while (fields.size() < static_cast<qsizetype>(kOutputColumnCount)) fields << QString();
        }
        appendCsvLine(csv, fields);
        if (const QStringList year = model.yearLineFields(row); !year.isEmpty()) appendCsvLine(csv, year);
        if (const QStringList line = model.reconciliationLineFields(row); !line.isEmpty())
            appendCsvLine(csv, line);
    }
    QStringList totals{qtText(kTotalsCaption), QString(), QString()};
    for (int column = kInputColumns; column < kHistoryColumns; ++column) totals << model.totalText(column);
    appendCsvLine(csv, totals);
    return csv;
}

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // The system's reason for a failure, which QSaveFile's own message may
    // lose ("Unknown error" after a write that ran out of room).
    const auto reason = [&file](int error) {
        return error != 0 ? qt_error_string(error) : file.errorString();
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return reason(errno);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = reason(errno);
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) return reason(errno);
    return {};
}

}  // namespace vesmira
