#include "history_window/workbook_reader.h"

#include <zip.h>

#include <QDate>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "history_window/history_file.h"

namespace vesmira {

namespace {

// A sheet's bounds in Excel.
constexpr qint64 kSheetRows = 1048576;
constexpr qsizetype kSheetColumns = 16384;

// Excel keeps a number to 15 significant digits.
constexpr int kExcelDigits = 15;
// The last day Excel counts, 9999-12-31, as a serial of the 1900 system.
constexpr double kLastSerial = 2958465;
constexpr double kMillisecondsADay = 86400000;

// How a cell's number format shows a serial number.
enum class DateShape { None, Day, Month };

// The built-in formats that show dates and times (which a workbook names by
// id alone); those from 27 are the Chinese edition's. Year and month alone:
// mmm-yy and yyyy"年"m"月".
DateShape builtInDateShape(int id) {
    for (const int month : {17, 27, 36, 50, 52, 57})
        if (id == month) return DateShape::Month;
    const bool date =
        (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
    return date ? DateShape::Day : DateShape::None;
}

// What a format code shows, by the letters of its first section outside
// quoted text, brackets (colours, locales, elapsed hours) and characters
// escaped, filled or spaced: a day with d (a time, h or s, is taken as its
// day), else a month with y or m.
DateShape customDateShape(QStringView code) {
    bool day = false;
    bool month = false;
    for (qsizetype i = 0; i >= 0 && i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u';') break;
        if (c == u'"' || c == u'[') {
            i = code.indexOf(c == u'"' ? u'"' : u']', i + 1);
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'd' || c == u'h' || c == u's') {
            day = true;
        } else if (c == u'y' || c == u'm') {
            month = true;
        }
    }
    return day ? DateShape::Day : month ? DateShape::Month : DateShape::None;
}

// Text as OOXML writes what XML cannot hold: _xHHHH_ for a character (a
// control character; _x005F_ for an underscore that would start one).
QString unescaped(const QString& text) {
    if (!text.contains(u"_x")) return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString plain;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const ushort code = match.captured(1).toUShort(nullptr, 16);
        if (code == 0) continue;  // no text holds a NUL
        plain += QStringView(text).mid(from, match.capturedStart() - from);
        plain += QChar(code);
        from = match.capturedEnd();
    }
    plain += QStringView(text).mid(from);
    return plain;
}

// The day of an Excel serial number, a time of day left out: days from
// 1899-12-31 in the 1900 date system, which counts a 29 February 1900 that
// never was (serial 60), or from 1904-01-01 in the 1904 system.
QString serialDate(double serial, DateShape shape, bool date1904) {
    // To the millisecond, as Excel rounds a time: 23:59:59.9996 is the next day.
    const qint64 days = qRound64(serial * kMillisecondsADay) / qint64(kMillisecondsADay);
    const bool month = shape == DateShape::Month;
    if (!date1904 && days == 60) return month ? QStringLiteral("1900-02") : QStringLiteral("1900-02-29");
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, days < 60 ? 31 : 30);
    return base.addDays(days).toString(month ? u"yyyy-MM" : u"yyyy-MM-dd");
}

// A number as plain decimal text: rounded to the digits Excel keeps, so
// that 14600.499999999998 is 14600.5, in the fewest digits that give it
// back, without an exponent.
QString numberText(double x) {
    const double shown = QString::number(x, 'g', kExcelDigits).toDouble();
    if (shown == 0) return QStringLiteral("0");
    return QString::number(shown, 'f', QLocale::FloatingPointShortest);
}

// The column of a cell reference such as "AB12", from 1; 0 when it has none.
qsizetype referenceColumn(QStringView reference) {
    qsizetype column = 0;
    for (const QChar c : reference) {
        const char16_t letter = c.toUpper().unicode();
        if (letter < u'A' || letter > u'Z') break;
        column = column * 26 + (letter - u'A' + 1);
        if (column > kSheetColumns) return 0;
    }
    return column;
}

// A relationship of a part to another, from its .rels part.
struct Relationship {
    QString id;
    QString type;
    QString part;  // the target's part name, for a target inside the archive
};

// The workbook's first sheet, read part by part. Part names come from the
// archive's own relationships and are only looked up in it: never a path on
// disk.
class WorkbookReading {
public:
    WorkbookReading(const QByteArray& zip, qint64 largest) : left_(largest), largest_(largest) {
        zip_error_t error;
        zip_error_init(&error);
        if (zip_source_t* source =
                zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &error)) {
            archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (!archive_) zip_source_free(source);
        }
        if (!archive_)
            error_ = QStringLiteral("不是完整的 zip 压缩文件（%1）")
                         .arg(QString::fromUtf8(zip_error_strerror(&error)));
        zip_error_fini(&error);
    }
    ~WorkbookReading() {
        if (archive_) zip_discard(archive_);
    }
    WorkbookReading(const WorkbookReading&) = delete;
    WorkbookReading& operator=(const WorkbookReading&) = delete;

    SheetCsv read();

private:
    // The package's parts by its relationships: the workbook, then its
    // first sheet, shared strings and styles.
    bool readParts();
    std::optional<QByteArray> part(const QString& name);
    std::optional<std::vector<Relationship>> relationships(const QString& source);
    // Walks a part's XML, handing `visit` each token; a DTD (no part of a
    // workbook has one) and malformed XML are errors, and `visit` may raise
    // its own.
    template <typename Visit>
    bool walk(const QString& name, Visit visit);
    bool readWorkbook(const QString& name);
    bool readSharedStrings(const QString& name);
    bool readStyles(const QString& name);
    bool readSheet(const QString& name);
    // A cell's text as the sheet shows it; empty, with an error raised on
    // `xml`, for a shared string that is not there.
    QString cellText(QXmlStreamReader& xml, const QString& reference, QStringView type, int style,
                     const QString& value, const QString& inlineText) const;
    void addLine(QXmlStreamReader& xml, QStringList& fields);
    QString damaged(const QString& name, const char* reason) const {
        return QStringLiteral("工作簿中的 %1 已损坏（%2）").arg(name, QString::fromUtf8(reason));
    }
    QString tooLarge() const {
        return QStringLiteral("工作簿解压后大于 %1 MB").arg(largest_ / (1024 * 1024));
    }

    zip_t* archive_ = nullptr;
    qint64 left_;  // bytes that may still be unpacked
    qint64 largest_;
    QString error_;
    QString sheetPart_;
    QString stringsPart_;
    QString stylesPart_;
    bool date1904_ = false;
    QString firstSheetId_;
    std::vector<QString> strings_;
    std::vector<DateShape> styleShapes_;  // by cell format (cellXfs)
    QByteArray csv_;
};

std::optional<QByteArray> WorkbookReading::part(const QString& name) {
    const zip_int64_t index = zip_name_locate(archive_, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0) {
        error_ = QStringLiteral("工作簿中缺少 %1").arg(name);
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
        error_ = QStringLiteral("工作簿中的 %1 已加密，无法读取").arg(name);
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
    if (!file) {
        error_ = damaged(name, zip_error_strerror(zip_get_error(archive_)));
        return std::nullopt;
    }
    QByteArray bytes;
    std::array<char, 64 * 1024> chunk{};
    // The sizes the archive states are not trusted: a part is cut off at
    // the budget however small it claims to be.
    for (;;) {
        const zip_int64_t read = zip_fread(file, chunk.data(), chunk.size());
        if (read < 0) {
            error_ = damaged(name, zip_error_strerror(zip_file_get_error(file)));
            break;
        }
        if (read == 0) break;
        if (read > left_ - bytes.size()) {
            error_ = tooLarge();
            break;
        }
        bytes.append(chunk.data(), qsizetype(read));
    }
    if (const int closed = zip_fclose(file); closed != 0 && error_.isEmpty()) {
        zip_error_t error;
        zip_error_init_with_code(&error, closed);
        error_ = damaged(name, zip_error_strerror(&error));
        zip_error_fini(&error);
    }
    if (!error_.isEmpty()) return std::nullopt;
    left_ -= bytes.size();
    return bytes;
}

template <typename Visit>
bool WorkbookReading::walk(const QString& name, Visit visit) {
    const std::optional<QByteArray> bytes = part(name);
    if (!bytes) return false;
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.tokenType() == QXmlStreamReader::DTD)
            xml.raiseError(QStringLiteral("含有文档类型定义 (DTD)"));
        else
            visit(xml);
    }
    if (!xml.hasError()) return true;
    error_ = QStringLiteral("工作簿中的 %1 第 %2 行无法读取：%3")
                 .arg(name)
                 .arg(xml.lineNumber())
                 .arg(xml.errorString());
    return false;
}

std::optional<std::vector<Relationship>> WorkbookReading::relationships(const QString& source) {
    const qsizetype slash = source.lastIndexOf(u'/');
    const QString folder = source.left(slash + 1);
    std::vector<Relationship> found;
    const bool read =
        walk(folder + QStringLiteral("_rels/") + source.mid(slash + 1) + QStringLiteral(".rels"),
             [&](QXmlStreamReader& xml) {
                 if (!xml.isStartElement() || xml.name() != u"Relationship") return;
                 const QXmlStreamAttributes attributes = xml.attributes();
                 if (attributes.value(QLatin1String("TargetMode")) == u"External") return;
                 const QString target = attributes.value(QLatin1String("Target")).toString();
                 // A target from the root, or from the source's folder.
                 const QString part = target.startsWith(u'/') ? QDir::cleanPath(target).mid(1)
                                                              : QDir::cleanPath(folder + target);
                 found.push_back({attributes.value(QLatin1String("Id")).toString(),
                                  attributes.value(QLatin1String("Type")).toString(), part});
             });
    if (!read) return std::nullopt;
    return found;
}

bool WorkbookReading::readParts() {
    // The package's own relationships name its main part, as in every
    // Office Open XML file.
    if (zip_name_locate(archive_, "_rels/.rels", ZIP_FL_NOCASE) < 0) {
        error_ = QStringLiteral("这是 zip 压缩文件，但不是 Excel 工作簿（其中没有 _rels/.rels）");
        return false;
    }
    const std::optional<std::vector<Relationship>> package = relationships(QString());
    if (!package) return false;
    const auto main = std::ranges::find_if(
        *package, [](const Relationship& r) { return r.type.endsWith(u"/officeDocument"); });
    if (main == package->end()) {
        error_ = QStringLiteral("这是 zip 压缩文件，但不是 Excel 工作簿（没有主文档）");
        return false;
    }
    const QString workbook = main->part;
    if (!readWorkbook(workbook)) return false;
    const std::optional<std::vector<Relationship>> parts = relationships(workbook);
    if (!parts) return false;
    for (const Relationship& r : *parts) {
        if (r.id == firstSheetId_) {
            if (!r.type.endsWith(u"/worksheet")) {
                error_ = QStringLiteral("工作簿的第一张工作表不是数据表，没有单元格");
                return false;
            }
            sheetPart_ = r.part;
        } else if (r.type.endsWith(u"/sharedStrings")) {
            stringsPart_ = r.part;
        } else if (r.type.endsWith(u"/styles")) {
            stylesPart_ = r.part;
        }
    }
    if (sheetPart_.isEmpty()) {
        error_ = QStringLiteral("工作簿中找不到第一张工作表（%1）").arg(firstSheetId_);
        return false;
    }
    return (stringsPart_.isEmpty() || readSharedStrings(stringsPart_)) &&
           (stylesPart_.isEmpty() || readStyles(stylesPart_));
}

bool WorkbookReading::readWorkbook(const QString& name) {
    bool sheetSeen = false;
    const bool read = walk(name, [&](QXmlStreamReader& xml) {
        if (!xml.isStartElement()) return;
        if (xml.name() == u"workbookPr") {
            const QStringView date1904 = xml.attributes().value(QLatin1String("date1904"));
            date1904_ = date1904 == u"1" || date1904 == u"true";
        } else if (xml.name() == u"sheet" && !std::exchange(sheetSeen, true)) {
            // r:id, whatever prefix the workbook gives the relationships' namespace.
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                    firstSheetId_ = attribute.value().toString();
        }
    });
    if (read && !sheetSeen) error_ = QStringLiteral("工作簿中没有工作表");
    return read && sheetSeen;
}

bool WorkbookReading::readSharedStrings(const QString& name) {
    bool inString = false;
    bool phonetic = false;  // the reading of a text (rPh), not shown in its cell
    return walk(name, [&](QXmlStreamReader& xml) {
        if (xml.isStartElement()) {
            if (xml.name() == u"si") {
                strings_.emplace_back();
                inString = true;
            } else if (xml.name() == u"rPh") {
                phonetic = true;
            } else if (xml.name() == u"t" && inString && !phonetic) {
                // A rich text's runs one after another.
                strings_.back() += unescaped(xml.readElementText());
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == u"si") inString = false;
            if (xml.name() == u"rPh") phonetic = false;
        }
    });
}

bool WorkbookReading::readStyles(const QString& name) {
    QHash<int, QString> codes;  // the workbook's own formats by id
    std::vector<int> formats;   // each cell format's number format id
    bool inCodes = false;
    bool inCellFormats = false;
    const bool read = walk(name, [&](QXmlStreamReader& xml) {
        if (xml.isStartElement() || xml.isEndElement()) {
            const bool start = xml.isStartElement();
            if (xml.name() == u"numFmts") inCodes = start;
            if (xml.name() == u"cellXfs") inCellFormats = start;
        }
        if (!xml.isStartElement()) return;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"numFmt" && inCodes)
            codes.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                         attributes.value(QLatin1String("formatCode")).toString());
        else if (xml.name() == u"xf" && inCellFormats)
            formats.push_back(attributes.value(QLatin1String("numFmtId")).toInt());
    });
    for (const int id : formats)
        styleShapes_.push_back(codes.contains(id) ? customDateShape(codes.value(id)) : builtInDateShape(id));
    return read;
}

QString WorkbookReading::cellText(QXmlStreamReader& xml, const QString& reference, QStringView type,
                                  int style, const QString& value, const QString& inlineText) const {
    if (type == u"s") {
        bool ok = false;
        const qsizetype index = value.trimmed().toLongLong(&ok);
        if (ok && index >= 0 && std::size_t(index) < strings_.size()) return strings_[std::size_t(index)];
        xml.raiseError(QStringLiteral("单元格 %1 引用了不存在的共享字符串 %2").arg(reference, value));
        return {};
    }
    if (type == u"inlineStr") return inlineText;
    if (type == u"str" || type == u"e") return unescaped(value);
    if (type == u"b")
        return value.isEmpty()           ? QString()
               : value.trimmed() == u"1" ? QStringLiteral("TRUE")
                                         : QStringLiteral("FALSE");
    const DateShape shape = style >= 0 && std::size_t(style) < styleShapes_.size()
                                ? styleShapes_[std::size_t(style)]
                                : DateShape::None;
    if (type == u"d") {
        // An ISO 8601 date and time, its time left out as a serial's is.
        const QDate day = QDate::fromString(value.trimmed().left(10), Qt::ISODate);
        if (!day.isValid()) return value;
        return day.toString(shape == DateShape::Month ? u"yyyy-MM" : u"yyyy-MM-dd");
    }
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number)) return value.trimmed();
    if (shape != DateShape::None && number >= 0 && number <= kLastSerial)
        return serialDate(number, shape, date1904_);
    return numberText(number);
}

void WorkbookReading::addLine(QXmlStreamReader& xml, QStringList& fields) {
    // Cells formatted but empty at a row's end are no fields.
    while (!fields.isEmpty() && fields.back().isEmpty()) fields.removeLast();
    const QByteArray line = csvLine(fields) + "\r\n";
    if (line.size() > largest_ - csv_.size()) {
        xml.raiseError(QStringLiteral("工作表转为文本后大于 %1 MB").arg(largest_ / (1024 * 1024)));
        return;
    }
    csv_ += line;
    fields.clear();
}

bool WorkbookReading::readSheet(const QString& name) {
    qint64 rowsDone = 0;
    qint64 row = 0;
    bool inRow = false;
    QStringList fields;
    // The cell being read.
    qsizetype column = 0;
    QString reference, type, value, inlineText;
    int style = 0;
    bool inCell = false;
    bool inInline = false;
    bool phonetic = false;
    return walk(name, [&](QXmlStreamReader& xml) {
        if (xml.isStartElement()) {
            const QStringView element = xml.name();
            const QXmlStreamAttributes attributes = xml.attributes();
            if (element == u"row") {
                // Rows left out are empty; a row number out of order is taken as the next.
                bool numbered = false;
                const qint64 number = attributes.value(QLatin1String("r")).toLongLong(&numbered);
                row = numbered && number > rowsDone ? number : rowsDone + 1;
                if (row > kSheetRows) {
                    xml.raiseError(QStringLiteral("行号 %1 超出工作表").arg(row));
                    return;
                }
                for (; rowsDone + 1 < row && !xml.hasError(); ++rowsDone) addLine(xml, fields);
                inRow = true;
                column = 0;
            } else if (element == u"c" && inRow) {
                reference = attributes.value(QLatin1String("r")).toString();
                column = reference.isEmpty() ? column + 1 : referenceColumn(reference);
                if (column < 1 || column > kSheetColumns) {
                    xml.raiseError(QStringLiteral("单元格位置 %1 不正确").arg(reference));
                    return;
                }
                type = attributes.value(QLatin1String("t")).toString();
                style = attributes.hasAttribute(QLatin1String("s"))
                            ? attributes.value(QLatin1String("s")).toInt()
                            : 0;
                value.clear();
                inlineText.clear();
                inCell = true;
            } else if (element == u"v" && inCell) {
                value = xml.readElementText();
            } else if (element == u"is" && inCell) {
                inInline = true;
            } else if (element == u"rPh") {
                phonetic = true;
            } else if (element == u"t" && inInline && !phonetic) {
                inlineText += unescaped(xml.readElementText());
            }
        } else if (xml.isEndElement()) {
            const QStringView element = xml.name();
            if (element == u"c" && inCell) {
                inCell = false;
                const QString text = cellText(xml, reference, type, style, value, inlineText);
                if (text.isEmpty()) return;
                while (fields.size() < column) fields << QString();
                fields[column - 1] = text;
            } else if (element == u"row" && inRow) {
                inRow = false;
                addLine(xml, fields);
                rowsDone = row;
            } else if (element == u"is") {
                inInline = false;
            } else if (element == u"rPh") {
                phonetic = false;
            }
        }
    });
}

SheetCsv WorkbookReading::read() {
    if (error_.isEmpty() && readParts()) readSheet(sheetPart_);
    SheetCsv sheet;
    if (error_.isEmpty())
        sheet.csv = std::move(csv_);
    else
        sheet.error = error_;
    return sheet;
}

}  // namespace

SheetCsv firstSheetCsv(const QByteArray& zip, qint64 largest) {
    // Excel keeps a workbook with a password, and a workbook of Excel 97 to
    // 2003, in a compound file, not a zip archive.
    if (zip.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return {{},
                QStringLiteral("这是设有密码的工作簿或 .xls 旧格式文件，无法读取：请在电子表格中去掉密码，"
                               "另存为 .xlsx 或 CSV 后再打开")};
    return WorkbookReading(zip, largest).read();
}

}  // namespace vesmira
