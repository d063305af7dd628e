#include "history_window/workbook_writer.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "common/widgets/qt_text.h"
#include "history/history_reader.h"

namespace vesmira {

namespace {

// A date, a kind or a sum of money, in characters.
constexpr double kColumnWidth = 12;

// Before 1 March 1900 Excel's 1900 date system counts a 29 February that
// never was, so an earlier date stays text.
constexpr CalendarDate kFirstSheetDate{1900, 3, 1};

// A date field as a date on the sheet: one the history reads.
std::optional<PaymentDate> sheetDate(const QString& text) {
    const std::optional<PaymentDate> date = readPaymentDate(plainField(text.toStdString()));
    if (!date || date->date < kFirstSheetDate || date->date > kLatestDate) return std::nullopt;
    return date;
}

// An amount written as a plain number (a sign, digits, thousands separators,
// a decimal point) as the history reads it; a sum worked out (500+300), an
// accountant's "-" or any other text stays text.
std::optional<double> plainAmount(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^[-+]?([0-9][0-9,]*(\.[0-9]*)?|\.[0-9]+)$)"));
    const std::string field = plainField(text.toStdString());
    if (!number.match(qtText(field)).hasMatch()) return std::nullopt;
    return readAmount(field);
}

bool isDateColumn(qsizetype column) { return column == kPaidColumn || column == kRemittedColumn; }

bool isAmountColumn(qsizetype column) {
    return column == kAmountColumn || column == kDeductionsColumn || column == kWithheldColumn ||
           column == kBasicColumn;
}

// The fields of a CSV line as it stood, when it splits into fields.
std::optional<QStringList> lineFields(const QByteArray& line) {
    const std::optional<std::string> text =
        utf8Line(std::string_view(line.constData(), std::size_t(line.size())));
    std::vector<std::string> fields;
    std::string problem;
    if (line.isEmpty() || !text || !splitFields(*text, FieldSeparator::Comma, fields, problem))
        return std::nullopt;
    QStringList list;
    for (const std::string& field : fields) list << qtText(field);
    return list;
}

// One sheet written cell by cell, keeping the first failure.
class SheetWriter {
public:
    explicit SheetWriter(lxw_workbook* book)
        : sheet_(workbook_add_worksheet(book, "工资历史")),
          day_(workbook_add_format(book)),
          month_(workbook_add_format(book)),
          money_(workbook_add_format(book)) {
        format_set_num_format(day_, "yyyy-mm-dd");
        format_set_num_format(month_, "yyyy-mm");
        format_set_num_format(money_, "0.00");
        if (!sheet_) error_ = QStringLiteral("无法在工作簿中建立工作表");
        if (sheet_) worksheet_set_column(sheet_, 0, kInputColumns - 1, kColumnWidth, nullptr);
    }

    // Row `row` of the sheet: each field as text, or typed when `typed`.
    void writeRow(lxw_row_t row, const QStringList& fields, bool typed) {
        for (qsizetype column = 0; column < fields.size() && error_.isEmpty(); ++column) {
            const QString& text = fields[column];
            if (text.isEmpty()) continue;
            const auto at = lxw_col_t(column);
            lxw_error written = LXW_NO_ERROR;
            if (const std::optional<PaymentDate> date =
                    typed && isDateColumn(column) ? sheetDate(text) : std::nullopt) {
                lxw_datetime day{date->date.year, date->date.month, date->date.day, 0, 0, 0};
                written = worksheet_write_datetime(sheet_, row, at, &day, date->monthOnly ? month_ : day_);
            } else if (const std::optional<double> amount =
                           typed && isAmountColumn(column) ? plainAmount(text) : std::nullopt) {
                written = worksheet_write_number(sheet_, row, at, *amount, money_);
            } else {
                written = worksheet_write_string(sheet_, row, at, text.toUtf8().constData(), nullptr);
            }
            if (written != LXW_NO_ERROR)
                error_ = QStringLiteral("第 %1 行第 %2 列无法写入工作簿（%3）")
                             .arg(row + 1)
                             .arg(column + 1)
                             .arg(QString::fromUtf8(lxw_strerror(written)));
        }
    }

    const QString& error() const { return error_; }

private:
    lxw_worksheet* sheet_;
    lxw_format* day_;
    lxw_format* month_;
    lxw_format* money_;
    QString error_;
};

}  // namespace

WorkbookBytes historyWorkbook(const HistoryTableModel& model, const CsvShape& shape) {
    WorkbookBytes result;
    // libxlsxwriter writes a file by name: it is made in a folder of its
    // own, read back, and saved in one step by the caller.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        result.error = QStringLiteral("无法建立临时文件夹（%1）").arg(folder.errorString());
        return result;
    }
    const QString path = folder.filePath(QStringLiteral("history.xlsx"));
    QByteArray tmpdir = QFile::encodeName(folder.path());
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book) {
        result.error = QStringLiteral("无法建立工作簿");
        return result;
    }
    SheetWriter sheet(book);
    lxw_row_t row = 0;
    if (const std::optional<QStringList> header = lineFields(shape.header))
        sheet.writeRow(row++, *header, false);
    for (int i = 0; i < model.rows() && sheet.error().isEmpty(); ++i) {
        const InputRow& input = model.inputRow(i);
        if (input.isBlank()) continue;
        // A row that could not be read keeps its line's fields, as a CSV
        // save keeps the line.
        const bool unread = !input.unread.isEmpty();
        const std::optional<QStringList> stood = unread ? lineFields(input.line) : std::nullopt;
        sheet.writeRow(row++,
                       stood ? *stood : QStringList(input.cells.begin(), input.cells.end()) + input.extra,
                       !unread);
    }
    const lxw_error closed = workbook_close(book);
    if (!sheet.error().isEmpty()) {
        result.error = sheet.error();
        return result;
    }
    if (closed != LXW_NO_ERROR) {
        result.error = QStringLiteral("工作簿未能写成（%1）").arg(QString::fromUtf8(lxw_strerror(closed)));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("写成的工作簿无法读回（%1）").arg(file.errorString());
        return result;
    }
    result.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        result.error = QStringLiteral("写成的工作簿无法读回（%1）").arg(file.errorString());
    return result;
}

}  // namespace vesmira
