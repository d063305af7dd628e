/*
 * Tests how the history window reads and writes Excel workbooks. The helpers use libzip to build
 * xlsx archives from hand-written XML parts. The parametrized sheet cases feed those archives to
 * firstSheetCsv and compare the CSV it returns with the expected CSV. Other tests use an external
 * python3 with openpyxl, both to make a workbook for the window to open and to read back a
 * workbook the window saved. The bad-workbook cases check that opening fails with a message box
 * that gives the reason, and that the table and the file are left unchanged.
 */
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <utility>
#include <vector>

#include "history_window/history_file.h"
#include "history_window/history_table_model.h"
#include "history_window/history_table_view.h"
#include "history_window/history_window.h"
#include "history_window/workbook_reader.h"
#include "tests/gui/history_fixture.h"

namespace vesmira {
namespace {

// Yields an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_* here returns only from this helper, not from the calling test, which goes on after a
// failed write.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A part of a zip archive: its name and bytes, stored or deflated, and
// encrypted with a password when one is given.
struct ZipPart {
    // The path inside the archive, written with the UTF-8 flag so names such as the sheet's
    // Chinese name survive.
    const char* name;
    QByteArray bytes;
    // When true, the part is kept uncompressed, so its bytes appear verbatim inside the archive;
    // storedSheetWithItsTextChanged relies on that.
    bool stored = false;
    // When set, the part is encrypted with AES-256 under this password.
    const char* password = nullptr;
};

// A zip archive of `parts`, written by libzip.
QByteArray zipOf(const std::vector<ZipPart>& parts) {
    // The temporary folder is removed when the function returns, so the archive is read back
    // before that.
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("made.zip")));
    int error = 0;
    // ZIP_TRUNCATE starts a fresh archive even if the name exists; on failure `error` holds
    // libzip's code and is streamed with the failed check.
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr) << error;
    if (!archive) return {};
    for (const ZipPart& part : parts) {
        // With freep 0 the buffer is borrowed, not copied or freed, and zip_close reads it later;
        // this holds because `parts` belongs to the caller for the whole call.
        zip_source_t* source =
            zip_source_buffer(archive, part.bytes.constData(), zip_uint64_t(part.bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, part.name, source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << part.name;
        if (part.stored) {
            // Compression and encryption are set per entry by the index zip_file_add returned,
            // before zip_close writes anything.
            EXPECT_EQ(zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0), 0);
        }
        if (part.password) {
            EXPECT_EQ(zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, part.password),
                      0);
        }
    }
    // zip_close is where the archive is actually written; an error is reported through the archive
    // handle.
    EXPECT_EQ(zip_close(archive), 0) << zip_strerror(archive);
    return fileBytes(folder.filePath(QStringLiteral("made.zip")));
}

// The SpreadsheetML main namespace, put on every workbook, sheet, shared-string and style part
// built below.
constexpr char kSpreadsheetNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The parts every workbook has, around a sheet's rows (sheetData) and, when
// given, its shared strings (the sst's items) and cell formats (styleSheet's
// content).
std::vector<ZipPart> workbookParts(const QByteArray& rows, const QByteArray& strings = {},
                                   const QByteArray& styles = {}, bool date1904 = false,
                                   bool storedSheet = false) {
    // The package is built so that a reader must follow relationships, not file names. The
    // workbook lists sheet "工资" with rId7 first. The relationship file lists rId8 first and gives
    // rId7 an absolute target, while rId8 has a relative one. sheet2's single cell 9 appears in no
    // expected CSV, which shows only the first sheet is read.
    const QByteArray ns = kSpreadsheetNamespace;
    const QByteArray relationship = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The shared strings and styles are related only when they are there.
    QByteArray optional;
    if (!strings.isEmpty())
        optional += "<Relationship Id=\"rId2\" Type=\"" + relationship +
                    "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    if (!styles.isEmpty())
        optional += "<Relationship Id=\"rId3\" Type=\"" + relationship + "/styles\" Target=\"styles.xml\"/>";
    // Element 3 of this vector is always sheet1.xml; the bad-workbook cases replace its bytes or
    // set its password by that index.
    std::vector<ZipPart> parts{
        {"_rels/.rels",
         "<?xml version=\"1.0\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             relationship + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<?xml version=\"1.0\"?><workbook xmlns=\"" + ns + "\" xmlns:r=\"" +
                                relationship + "\"><workbookPr date1904=\"" + (date1904 ? "1" : "0") +
                                "\"/><sheets><sheet name=\"工资\" sheetId=\"1\" r:id=\"rId7\"/>"
                                "<sheet name=\"other\" sheetId=\"2\" r:id=\"rId8\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId8\" Type=\"" +
             relationship +
             "/worksheet\" Target=\"worksheets/sheet2.xml\"/><Relationship Id=\"rId7\" Type=\"" +
             relationship + "/worksheet\" Target=\"/xl/worksheets/sheet1.xml\"/>" + optional +
             "</Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<?xml version=\"1.0\"?><worksheet xmlns=\"" + ns + "\"><sheetData>" + rows +
             "</sheetData></worksheet>",
         storedSheet},
        {"xl/worksheets/sheet2.xml", "<worksheet xmlns=\"" + ns +
                                         "\"><sheetData><row r=\"1\"><c r=\"A1\"><v>9</v></c></row>"
                                         "</sheetData></worksheet>"},
    };
    // Optional parts go after the five fixed ones, so indices 0 to 4 stay the same whatever is
    // given.
    if (!strings.isEmpty())
        parts.push_back({"xl/sharedStrings.xml", "<sst xmlns=\"" + ns + "\">" + strings + "</sst>"});
    if (!styles.isEmpty())
        parts.push_back({"xl/styles.xml", "<styleSheet xmlns=\"" + ns + "\">" + styles + "</styleSheet>"});
    return parts;
}

// A workbook's first sheet as the history reads it: cells of every type and
// format, and their places.
struct SheetCase {
    const char* name;
    // The contents of sheetData for sheet1, as raw XML.
    QByteArray rows;
    QByteArray strings;
    QByteArray styles;
    bool date1904;
    // The expected CSV: fields quoted only when needed, each row ended by CR LF.
    QByteArray csv;
};

// A cell's s attribute indexes cellXfs, from 0 to 8. The cellStyleXfs entry (format 14) and the
// dxf that redefines 164 as "0.00" are decoys: the cases expect neither to affect how cells are
// shown.
const QByteArray kDateStyles =
    "<numFmts count=\"4\"><numFmt numFmtId=\"164\" formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"0.00&quot; d&quot;\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"[$-804]yyyy/m/d;@\"/>"
    "<numFmt numFmtId=\"167\" formatCode=\"[Red]#,##0.00_);\\d0\"/></numFmts>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
    "<cellXfs count=\"9\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf "
    "numFmtId=\"57\"/>"
    "<xf numFmtId=\"31\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"22\"/>"
    "<xf numFmtId=\"167\"/></cellXfs>"
    "<dxfs count=\"1\"><dxf><numFmt numFmtId=\"164\" formatCode=\"0.00\"/></dxf></dxfs>";

// Traced: B1's shared string 1 joins its runs into 年终奖 and drops the phonetic rPh text. D1's runs
// give `a, "b"`, which is quoted with its quotes doubled because it holds a comma.
const SheetCase kSheetCases[] = {
    {"SharedInlineAndRichText",
     "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>2019-01-31</t></is></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
     "<c r=\"C1\"><v>3000</v></c><c r=\"D1\" t=\"inlineStr\"><is><r><t>a,</t></r><r><t "
     "xml:space=\"preserve\"> "
     "\"b\"</t></r></is></c></row>",
     "<si><t>工资</t></si><si><r><t>年终</t></r><r><rPr><b/></rPr><t>奖</t></r><rPh sb=\"0\" "
     "eb=\"2\"><t>ねんしゅう</t></rPh></si>",
     {},
     false,
     "2019-01-31,年终奖,3000,\"a, \"\"b\"\"\"\r\n"},
    {"CellsPlacedByReferenceOrInTurn",
     "<row><c><v>1</v></c><c t=\"s\"><v>0</v></c></row><row r=\"4\"><c r=\"C4\"><v>2</v></c><c><v>3</v></c>"
     "</row>",
     "<si><t>工资</t></si>",
     {},
     false,
     "1,工资\r\n\r\n\r\n,,2,3\r\n"},
    {"DatesByBuiltInAndOwnFormats",
     "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>40209</v></c><c r=\"B1\" s=\"2\"><v>43466</v></c>"
     "<c r=\"C1\" s=\"3\"><v>43480</v></c><c r=\"D1\" s=\"4\"><v>43466.75</v></c>"
     "<c r=\"E1\" s=\"5\"><v>40209</v></c><c r=\"F1\" s=\"6\"><v>43496.5</v></c>"
     "<c r=\"G1\" s=\"7\"><v>43496.99999999999</v></c><c r=\"H1\" s=\"8\"><v>40209</v></c>"
     "<c r=\"I1\" s=\"1\"><v>59</v></c><c r=\"J1\" s=\"1\"><v>61</v></c><c r=\"K1\" s=\"0\"><v>40209</v></c>"
     "</row>",
     {},
     kDateStyles,
     false,
     "2010-01-31,2019-01,2019-01,2019-01-01,40209,2019-01-31,2019-02-01,40209,1900-02-28,1900-03-01,"
     "40209\r\n"},
    {"DatesOf1904",
     "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>38747</v></c><c r=\"B1\" s=\"1\"><v>0</v></c></row>",
     {},
     kDateStyles,
     true,
     "2010-01-31,1904-01-01\r\n"},
    {"NumbersWithoutExponentOrNoise",
     "<row r=\"1\"><c r=\"A1\"><v>14600.499999999998</v></c><c r=\"B1\" t=\"n\"><v>1.5E3</v></c>"
     "<c r=\"C1\"><v>0.30000000000000004</v></c><c r=\"D1\"><v>-0</v></c><c r=\"E1\"><v>1E+20</v></c>"
     "<c r=\"F1\"><v>-2.5E-3</v></c></row>",
     {},
     {},
     false,
     "14600.5,1500,0.3,0,100000000000000000000,-0.0025\r\n"},
    {"BooleansErrorsFormulasAndIsoDates",
     "<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2019-01-31T00:00:00</v></c><c r=\"B1\" t=\"b\"><v>1</v></c>"
     "<c r=\"C1\" t=\"b\"><v>0</v></c><c r=\"D1\" t=\"e\"><v>#N/A</v></c>"
     "<c r=\"E1\" t=\"str\"><f>A2&amp;\"x\"</f><v>a_x000D_b_x0000_</v></c>"
     "<c r=\"F1\"><f>1+1</f><v>2</v></c></row>",
     {},
     {},
     false,
     "2019-01-31,TRUE,FALSE,#N/A,\"a\rb_x0000_\",2\r\n"},
    {"FormattedEmptyCellsMakeNoFields",
     "<row r=\"1\" spans=\"1:5\"><c r=\"A1\"><v>1</v></c><c r=\"B1\" s=\"1\"/><c r=\"E1\" s=\"1\"><v></v></c>"
     "</row><row r=\"2\"><c r=\"C2\" s=\"1\"/></row>",
     {},
     kDateStyles,
     false,
     "1\r\n\r\n"},
};

// Lets GoogleTest print a case by its name instead of dumping its bytes.
void PrintTo(const SheetCase& c, std::ostream* out) { *out << c.name; }

class WorkbookSheetTest : public testing::TestWithParam<SheetCase> {};

TEST_P(WorkbookSheetTest, FirstSheetAsCsv) {
    const SheetCase& c = GetParam();
    // A successful read leaves `error` empty; kLargestHistoryFile is the size limit handed to the
    // reader.
    const SheetCsv sheet =
        firstSheetCsv(zipOf(workbookParts(c.rows, c.strings, c.styles, c.date1904)), kLargestHistoryFile);
    EXPECT_EQ(sheet.error.toStdString(), "");
    EXPECT_EQ(sheet.csv.toStdString(), c.csv.toStdString());
}

// Each instance is named after its case, so names must stay unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(Cells, WorkbookSheetTest, testing::ValuesIn(kSheetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A name typed without a suffix takes the kind chosen in the dialog.
TEST(HistoryFileNames, SaveAddsTheChosenKindsSuffix) {
    struct Case {
        const char* typed;
        FileKind chosen;
        const char* saved;
    };
    // A suffix is added only when the typed name has none, and FileKind::Any adds none. An
    // existing suffix is kept even if it names the other kind. A dot in a folder name does not
    // count as a suffix.
    for (const Case& c :
         {Case{"/x/rows", FileKind::Csv, "/x/rows.csv"}, Case{"/x/rows", FileKind::Workbook, "/x/rows.xlsx"},
          Case{"/x/rows", FileKind::Any, "/x/rows"}, Case{"/x/rows.xlsx", FileKind::Csv, "/x/rows.xlsx"},
          Case{"/x/rows.txt", FileKind::Workbook, "/x/rows.txt"},
          Case{"/x.d/rows", FileKind::Workbook, "/x.d/rows.xlsx"}})
        EXPECT_EQ(nameToSave(QString::fromUtf8(c.typed), c.chosen).toStdString(), c.saved) << c.typed;
    // The suffix test ignores case and needs the dot; a file simply named xlsx is not a workbook.
    EXPECT_TRUE(isWorkbookName(QStringLiteral("/x/工资.XLSX")));
    EXPECT_FALSE(isWorkbookName(QStringLiteral("/x/xlsx")));
}

// python3 with openpyxl, a workbook writer and reader of its own; empty when
// there is none. Debian's python3-openpyxl serves the system's interpreter,
// which a python3 earlier on the PATH may not be.
QString openpyxlPython() {
    // The python3 found on the PATH is prepended, so it is tried before the system interpreter.
    QStringList candidates{QStringLiteral("/usr/bin/python3")};
    if (const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3")); !onPath.isEmpty())
        candidates.prepend(onPath);
    for (const QString& python : candidates) {
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        // The first interpreter that imports openpyxl and exits normally with code 0 within 30
        // seconds is chosen.
        if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return python;
    }
    return {};
}

// Runs `script` with `arguments`; its standard output.
QByteArray runPython(const QString& python, const char* script, const QStringList& arguments) {
    QProcess process;
    // The script runs through -c, so `arguments` become sys.argv[1:] inside it.
    process.start(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    // A failure is recorded but not fatal; the caller still gets whatever was printed.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// A workbook as openpyxl makes one: a header line, dates as real dates (one
// shown as a month), a date as text, numbers (one with a binary fraction's
// noise), texts as shared strings and cells left empty.
constexpr char kMakeWorkbook[] = R"(
import datetime, sys, openpyxl
book = openpyxl.Workbook()
sheet = book.active
sheet.append(["支付日期", "类型", "收入额", "扣除额", "已扣缴税额", "减除费用", "扣缴单位", "解缴日期"])
sheet.append(["2010/1/31", "工资", 3000])
sheet.append([datetime.datetime(2019, 1, 31), "工资", 30000, 6500, 555, None, "甲公司",
              datetime.datetime(2019, 2, 15)])
sheet.append([datetime.datetime(2019, 3, 1), "年终奖", 14600.499999999998])
sheet.append([datetime.datetime(2019, 4, 1), "工资", 30000, None, None, 6000])
sheet.cell(row=5, column=1).number_format = "yyyy-mm"
book.save(sys.argv[1])
)";

// The same rows as a spreadsheet saves them as CSV.
constexpr char kSameAsCsv[] =
    "支付日期,类型,收入额,扣除额,已扣缴税额,减除费用,扣缴单位,解缴日期\r\n"
    "2010/1/31,工资,3000\r\n"
    "2019-01-31,工资,30000,6500,555,,甲公司,2019-02-15\r\n"
    "2019-03-01,年终奖,14600.5\r\n"
    "2019-04,工资,30000,,,6000\r\n";

// Each cell of the first sheet of a workbook as openpyxl reads it, a line a
// row, cells after "|": date:day:format, number:value:format, text:text,
// nothing for an empty cell.
constexpr char kReadWorkbook[] = R"(
import datetime, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in sheet.iter_rows():
    cells = []
    for cell in row:
        value = cell.value
        if value is None:
            cells.append("")
        elif isinstance(value, datetime.datetime):
            cells.append("date:%s:%s" % (value.isoformat(), cell.number_format))
        elif isinstance(value, (int, float)):
            cells.append("number:%.15g:%s" % (value, cell.number_format))
        else:
            cells.append("text:" + value)
    sys.stdout.buffer.write(("|".join(cells).rstrip("|") + "\n").encode("utf-8"))
)";

class HistoryWorkbookTest : public HistoryWindowFixture {
protected:
    // python3 with openpyxl; the test fails without it on CI and is skipped
    // elsewhere.
    bool findPython() {
        python = openpyxlPython();
        if (!python.isEmpty()) return true;
        if (qEnvironmentVariableIsSet("CI")) ADD_FAILURE() << "python3-openpyxl is not installed";
        return false;
    }

    // Every cell of every row of two tables, the figures too, and the
    // command's text of them.
    static void expectSameTables(HistoryTableModel& got, HistoryTableModel& wanted) {
        // ASSERT here leaves only this helper; the test goes on to its own checks.
        ASSERT_EQ(got.rows(), wanted.rows());
        for (int row = 0; row < got.rows(); ++row)
            for (int column = 0; column < kHistoryColumns; ++column)
                EXPECT_EQ(got.index(row, column).data().toString().toStdString(),
                          wanted.index(row, column).data().toString().toStdString())
                    << "row " << row << ", column " << column;
        // historyText compares the command's text of the whole table, beyond what the cells show.
        EXPECT_EQ(got.historyText().toStdString(), wanted.historyText().toStdString());
    }

    QString python;
};

TEST_F(HistoryWorkbookTest, OpenpyxlWorkbookOpensAsItsCsv) {
    if (!findPython()) GTEST_SKIP() << "python3-openpyxl is not installed";
    // Both files carry Chinese names to check that non-ASCII paths work when opening and saving.
    const QString book = folder.filePath(QStringLiteral("工资.xlsx"));
    runPython(python, kMakeWorkbook, {book});
    const QString csv = folder.filePath(QStringLiteral("工资.csv"));
    writeFile(csv, kSameAsCsv);

    // State: the workbook and the same rows as CSV.
    // Action: each opened in a window of its own.
    ASSERT_TRUE(history->openFile(book));
    HistoryWindow csvWindow(SettingsFile(settingsPath()), QGuiApplication::clipboard(), nullptr);
    ASSERT_TRUE(csvWindow.openFile(csv));

    // Expectation: the same rows, figures and header line said.
    EXPECT_EQ(model().rows(), 4);
    expectSameTables(model(), csvWindow.model());
    EXPECT_EQ(history->statusLine()->text(), csvWindow.statusLine()->text());
    EXPECT_EQ(model().index(3, kPaidColumn).data().toString(), QStringLiteral("2019-04"));

    // Ctrl+S writes the edited table back as a workbook, which openpyxl reads.
    model().setData(model().index(0, kAmountColumn), QStringLiteral("3500"));
    history->table()->setFocus();
    QTest::keyClick(history, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(history->isWindowModified());
    // The saved file must start with the zip local-header signature, that is, be a workbook and
    // not CSV.
    EXPECT_TRUE(fileBytes(book).startsWith("PK\x03\x04"));
    // After saving, the text date 2010/1/31 is a real date, amounts use 0.00, and the month-only
    // date keeps yyyy-mm.
    EXPECT_EQ(runPython(python, kReadWorkbook, {book}).toStdString(),
              "text:支付日期|text:类型|text:收入额|text:扣除额|text:已扣缴税额|text:减除费用|text:扣缴单位|"
              "text:解缴日期\n"
              "date:2010-01-31T00:00:00:yyyy-mm-dd|text:工资|number:3500:0.00\n"
              "date:2019-01-31T00:00:00:yyyy-mm-dd|text:工资|number:30000:0.00|number:6500:0.00|"
              "number:555:0.00||text:甲公司|date:2019-02-15T00:00:00:yyyy-mm-dd\n"
              "date:2019-03-01T00:00:00:yyyy-mm-dd|text:年终奖|number:14600.5:0.00\n"
              "date:2019-04-01T00:00:00:yyyy-mm|text:工资|number:30000:0.00|||number:6000:0.00\n");
}

TEST_F(HistoryWorkbookTest, SavedWorkbookReadsBackInOpenpyxl) {
    if (!findPython()) GTEST_SKIP() << "python3-openpyxl is not installed";
    // State: a CSV file with a remark column, a sum worked out, an
    // accountant's zero, an amount with a thousands separator, a text that
    // looks like a formula and a line whose quotes are wrong.
    const QString csv = folder.filePath(QStringLiteral("rows.csv"));
    // The last line's unclosed quote leaves it as a single field in the first column.
    writeFile(csv,
              "支付日期,类型,收入额,扣除额,已扣缴税额,减除费用,扣缴单位,解缴日期,备注\n"
              "2019-01-31,工资,30000,6500,555,,甲公司,2019-02-15,first\n"
              "2019/2/28,工资,500+300,-,,,,未缴\n"
              "2019-03,年终奖,\"1,200.50\"\n"
              "2019-04-30,wage,=SUM(A1)\n"
              "2008-05-01,\"wage,3000\n");
    ASSERT_TRUE(history->openFile(csv));

    // Action: saved as a workbook.
    const QString book = folder.filePath(QStringLiteral("rows.xlsx"));
    ASSERT_TRUE(history->saveFile(book));

    // Expectation: dates as dates, plain amounts as numbers shown with two
    // decimals, everything else as the text typed.
    EXPECT_EQ(runPython(python, kReadWorkbook, {book}).toStdString(),
              "text:支付日期|text:类型|text:收入额|text:扣除额|text:已扣缴税额|text:减除费用|text:扣缴单位|"
              "text:解缴日期|text:备注\n"
              "date:2019-01-31T00:00:00:yyyy-mm-dd|text:工资|number:30000:0.00|number:6500:0.00|"
              "number:555:0.00||text:甲公司|date:2019-02-15T00:00:00:yyyy-mm-dd|text:first\n"
              "date:2019-02-28T00:00:00:yyyy-mm-dd|text:工资|text:500+300|text:-||||text:未缴\n"
              "date:2019-03-01T00:00:00:yyyy-mm|text:年终奖|number:1200.5:0.00\n"
              "date:2019-04-30T00:00:00:yyyy-mm-dd|text:wage|text:=SUM(A1)\n"
              "text:2008-05-01,\"wage,3000\n");

    // The workbook opens here with the same figures.
    HistoryWindow reopened(SettingsFile(settingsPath()), QGuiApplication::clipboard(), nullptr);
    ASSERT_TRUE(reopened.openFile(book));
    // Only the columns from kInputColumns to kHistoryColumns are compared, the figures worked out
    // from the typed cells.
    ASSERT_EQ(reopened.model().rows(), model().rows());
    for (int row = 0; row < model().rows(); ++row)
        for (int column = kInputColumns; column < kHistoryColumns; ++column)
            EXPECT_EQ(reopened.model().index(row, column).data().toString(),
                      model().index(row, column).data().toString())
                << "row " << row << ", column " << column;
    EXPECT_EQ(reopened.model().index(2, kPaidColumn).data().toString(), QStringLiteral("2019-03"));
}

// A workbook that cannot be read: the box says what failed, and the table
// and the file stay as they were.
struct BadWorkbook {
    const char* name;
    // The name the file is saved under; its suffix lets cases check that a zip is recognized by
    // its bytes, not its name.
    const char* fileName;
    // A function that builds the bytes; lambdas without captures convert to this pointer type.
    QByteArray (*bytes)();
    // A piece of text that the message box must contain.
    const char* said;
};

// The sheet is stored uncompressed, so MARK lies verbatim in the archive. The same-length
// replacement keeps every size and offset but no longer matches the CRC recorded for the sheet.
QByteArray storedSheetWithItsTextChanged() {
    QByteArray zip = zipOf(workbookParts(
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>MARK</t></is></c></row>", {}, {}, false, true));
    zip.replace("MARK", "MASK");
    return zip;
}

const BadWorkbook kBadWorkbooks[] = {
    {"ZipThatIsNoWorkbook", "notes.xlsx",
     [] {
         return zipOf({{"readme.txt", "hello"}});
     },
     "不是 Excel 工作簿"},
    {"ZipByItsSignature", "notes.csv",
     [] {
         // Named .csv, yet still rejected as a non-workbook, so the zip is recognized from its
         // content.
         return zipOf({{"readme.txt", "hello"}});
     },
     "不是 Excel 工作簿"},
    {"TruncatedWorkbook", "cut.xlsx",
     [] {
         const QByteArray whole = zipOf(workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"));
         // Half the archive loses the central directory, which a zip keeps at its end.
         return whole.left(whole.size() / 2);
     },
     "不是完整的 zip 压缩文件"},
    {"DamagedPart", "damaged.xlsx", storedSheetWithItsTextChanged, "xl/worksheets/sheet1.xml 已损坏"},
    {"MalformedSheet", "malformed.xlsx",
     [] { return zipOf(workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v>")); },
     "xl/worksheets/sheet1.xml 第 1 行无法读取"},
    {"EntitiesOfADocumentType", "entities.xlsx",
     [] {
         // parts[3] is sheet1.xml; its DOCTYPE defines nested entities, and the error must mention
         // the DTD.
         std::vector<ZipPart> parts = workbookParts({});
         parts[3].bytes =
             "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">"
             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><worksheet><sheetData><row><c "
             "t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData></worksheet>";
         return zipOf(parts);
     },
     "DTD"},
    {"SharedStringThatIsNotThere", "strings.xlsx",
     [] {
         // Index 5 refers to a table of one shared string.
         return zipOf(
             workbookParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>", "<si><t>x</t></si>"));
     },
     "单元格 A1 引用了不存在的共享字符串 5"},
    {"EncryptedPart", "locked.xlsx",
     [] {
         std::vector<ZipPart> parts = workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
         parts[3].password = "secret";
         return zipOf(parts);
     },
     "xl/worksheets/sheet1.xml 已加密"},
    {"LargerThanTheLargestFileUnpacked", "large.xlsx",
     [] {
         // About kLargestHistoryFile spaces compress to little but unpack past the limit, so the
         // size check must use unpacked bytes.
         return zipOf(
             workbookParts(QByteArray(kLargestHistoryFile, ' ') + "<row r=\"1\"><c><v>1</v></c></row>"));
     },
     "工作簿解压后大于 64 MB"},
    {"WorkbookWithAPassword", "password.xlsx",
     [] { return QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'); }, "设有密码"},
};

// Prints a case by its name, as for the sheet cases.
void PrintTo(const BadWorkbook& c, std::ostream* out) { *out << c.name; }

// Combines the window fixture, including findPython, with a parameter of type BadWorkbook.
class BadWorkbookTest : public HistoryWorkbookTest, public testing::WithParamInterface<BadWorkbook> {};

TEST_P(BadWorkbookTest, IsRefusedWithItsReason) {
    const BadWorkbook& c = GetParam();
    // State: a table of one row, and the workbook in a file.
    model().editCells({{0, kPaidColumn, QStringLiteral("2019-01-31")},
                       {0, kKindColumn, QStringLiteral("工资")},
                       {0, kAmountColumn, QStringLiteral("30000")}},
                      QStringLiteral("typed"));
    ASSERT_EQ(model().rows(), 1);
    const QString path = folder.filePath(QString::fromUtf8(c.fileName));
    const QByteArray bytes = c.bytes();
    writeFile(path, bytes);

    // Action: the file opened.
    const SeenBox seen = closeMessageBox([&] { EXPECT_FALSE(history->openFile(path)); });

    // Expectation: the box names the file and what failed; nothing changed.
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("打开失败：\n") + QDir::toNativeSeparators(path)))
        << seen.text.toStdString();
    EXPECT_TRUE(seen.text.contains(QString::fromUtf8(c.said))) << seen.text.toStdString();
    EXPECT_EQ(model().rows(), 1);
    EXPECT_EQ(model().index(0, kAmountColumn).data().toString(), QStringLiteral("30000"));
    // The file must be byte for byte as written, so a failed open never rewrites it.
    EXPECT_EQ(fileBytes(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, BadWorkbookTest, testing::ValuesIn(kBadWorkbooks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vesmira
