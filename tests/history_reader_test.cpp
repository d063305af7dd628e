#include "history/history_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/case_name.h"

namespace vesmira {
namespace {

// A line split into fields, or the problem that stops it.
struct SplitCase {
    const char* name;
    FieldSeparator separator;
    const char* line;
    std::vector<std::string> fields;
    const char* problem;  // null when it splits
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

const SplitCase kSplitCases[] = {
    {"tabs", FieldSeparator::Tab, "2008-03-01\twage\t3,000.00", {"2008-03-01", "wage", "3,000.00"}, nullptr},
    {"tabs_keep_commas_and_quotes", FieldSeparator::Tab, "a,b\t\"c\"", {"a,b", "\"c\""}, nullptr},
    {"tab_empty_fields", FieldSeparator::Tab, "\t\t", {"", "", ""}, nullptr},
    {"csv_plain", FieldSeparator::Comma, "2008-03-01,wage,3000", {"2008-03-01", "wage", "3000"}, nullptr},
    {"csv_quoted_comma",
     FieldSeparator::Comma,
     "2008-03-01,wage,\"3,000.00\"",
     {"2008-03-01", "wage", "3,000.00"},
     nullptr},
    {"csv_doubled_quote", FieldSeparator::Comma, "\"a\"\"b\",c", {"a\"b", "c"}, nullptr},
    {"csv_empty_quoted", FieldSeparator::Comma, "\"\",x", {"", "x"}, nullptr},
    {"csv_trailing_comma", FieldSeparator::Comma, "a,", {"a", ""}, nullptr},
    {"csv_unclosed_quote", FieldSeparator::Comma, "a,\"3,000", {}, "field 2: the quote is not closed"},
    {"csv_text_after_quote", FieldSeparator::Comma, "\"a\"b,c", {}, "field 1: text after the closing quote"},
    {"csv_quote_in_unquoted",
     FieldSeparator::Comma,
     "a,b\"c",
     {},
     "field 2: a quote inside an unquoted field"},
};

class SplitTable : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTable, SplitsAsRfc4180) {
    const SplitCase& c = GetParam();
    std::vector<std::string> fields;
    std::string problem;
    const bool split = splitFields(c.line, c.separator, fields, problem);
    EXPECT_EQ(split, c.problem == nullptr);
    if (c.problem != nullptr) {
        EXPECT_EQ(problem, c.problem);
    } else {
        EXPECT_EQ(fields, c.fields);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitTable, testing::ValuesIn(kSplitCases), caseName<SplitCase>);

// A row from its fields: what it holds, or its problem.
struct RowCase {
    const char* name;
    std::vector<std::string> fields;
    const char* problem;  // null when the row is read
    HistoryRow row;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

const RowCase kRowCases[] = {
    {"three_fields", {"2008-03-01", "wage", "3,000.00"}, nullptr, {{2008, 3, 1}, IncomeKind::Wage, 300000}},
    {"all_six",
     {"2005-03-10", "BONUS", "20000", "100.5", "12", "1200"},
     nullptr,
     {{2005, 3, 10}, IncomeKind::Bonus, 2000000, 10050, 1200, 120000}},
    {"empty_optional_fields",
     {"2019-01-31", "工资", "1", "", "", ""},
     nullptr,
     {{2019, 1, 31}, IncomeKind::Wage, 100}},
    {"chinese_bonus", {"2019-01-31", "年终奖", " 7 "}, nullptr, {{2019, 1, 31}, IncomeKind::Bonus, 700}},
    {"fen_of_exponent", {"2019-01-31", "Wage", "1.5E3"}, nullptr, {{2019, 1, 31}, IncomeKind::Wage, 150000}},
    {"first_day", {"1994-01-01", "wage", "0"}, nullptr, {{1994, 1, 1}, IncomeKind::Wage, 0}},
    {"two_fields", {"2008-03-01", "wage"}, "a row needs a payment date, a kind and an amount", {}},
    {"ninth_field", {"2008-03-01", "wage", "1", "", "", "", "", "", ""}, "more than 8 fields", {}},
    {"payer_and_remitted",
     {"2019-01-31", "wage", "1", "", "1", "", "某公司", "2019-03-01"},
     nullptr,
     {.paid = {2019, 1, 31},
      .kind = IncomeKind::Wage,
      .amount = 100,
      .withheld = 100,
      .payer = "某公司",
      .remitted = CalendarDate{2019, 3, 1}}},
    {"unpaid",
     {"2019-01-31", "wage", "1", "", "1", "", "", "未缴"},
     nullptr,
     {.paid = {2019, 1, 31}, .kind = IncomeKind::Wage, .amount = 100, .withheld = 100, .unpaid = true}},
    {"remitted_not_a_date",
     {"2019-01-31", "wage", "1", "", "", "", "", "soon"},
     "remitted date 'soon' is not a calendar date written yyyy-mm-dd or 未缴",
     {}},
    {"hire_without_amount", {"2019-06-01", "入职"}, nullptr, {{2019, 6, 1}, IncomeKind::Hire, 0}},
    {"wage_without_amount", {"2019-06-01", "wage", ""}, "amount '' is not a number", {}},
    // As spreadsheets and payrolls write them: blanks around, full-width
    // digits, a currency sign, an accountant's zero, a sum worked out.
    {"spreadsheet_shapes",
     {" 2008/3/1 0:00\u00a0", "工资薪金", "￥３,０００.５０", "-", "100+50", "\u3000"},
     nullptr,
     {.paid = {2008, 3, 1}, .kind = IncomeKind::Wage, .amount = 300050, .withheld = 15000}},
    {"bonus_as_the_tax_app_names_it",
     {"2019年1月31日", "全年一次性奖金(收入)", "¥36000"},
     nullptr,
     {{2019, 1, 31}, IncomeKind::Bonus, 3600000}},
    {"month_alone",
     {"2019-01", "wage", "1"},
     nullptr,
     {.paid = {2019, 1, 1}, .kind = IncomeKind::Wage, .amount = 100, .monthOnly = true}},
    {"negative_sum", {"2008-03-01", "wage", "100-300"}, "amount '100-300' is negative", {}},
    {"bad_sum", {"2008-03-01", "wage", "100+"}, "amount '100+' is not a number", {}},
    {"noon_refused",
     {"2010/1/31 12:00:00", "wage", "1"},
     "payment date '2010/1/31 12:00:00' is not a calendar date written yyyy-mm-dd",
     {}},
    {"no_such_day",
     {"2007-02-29", "wage", "1"},
     "payment date '2007-02-29' is not a calendar date written yyyy-mm-dd",
     {}},
    {"before_1994",
     {"1993-12-31", "wage", "1"},
     "payment date '1993-12-31' is before 1994-01-01, where the rules begin",
     {}},
    {"unknown_kind",
     {"2008-03-01", "津贴", "1"},
     "kind '津贴' is not wage, 工资, bonus, 年终奖, hire, 入职, labour, 劳务报酬, author, 稿酬, royalty or "
     "特许权使用费",
     {}},
    {"amount_no_number", {"2008-03-01", "wage", "3000元"}, "amount '3000元' is not a number", {}},
    {"amount_empty", {"2008-03-01", "wage", ""}, "amount '' is not a number", {}},
    {"negative_amount", {"2008-03-01", "wage", "-1"}, "amount '-1' is negative", {}},
    {"negative_deductions", {"2008-03-01", "wage", "1", "-1"}, "deductions '-1' is negative", {}},
    {"withheld_no_number", {"2008-03-01", "wage", "1", "", "x"}, "tax withheld 'x' is not a number", {}},
    {"basic_negative", {"2008-03-01", "wage", "1", "", "", "-800"}, "basic deduction '-800' is negative", {}},
    {"amount_too_large", {"2008-03-01", "wage", "1e13"}, "amount '1e13' is beyond 9999999999999.99", {}},
};

class RowTable : public testing::TestWithParam<RowCase> {};

TEST_P(RowTable, ReadsTheFields) {
    const RowCase& c = GetParam();
    const RowReading reading = readHistoryRow(c.fields);
    if (c.problem != nullptr) {
        EXPECT_FALSE(reading.row);
        EXPECT_EQ(reading.problem, c.problem);
        return;
    }
    ASSERT_TRUE(reading.row) << reading.problem;
    EXPECT_EQ(reading.row->paid, c.row.paid);
    EXPECT_EQ(reading.row->kind, c.row.kind);
    EXPECT_EQ(moneyText(reading.row->amount), moneyText(c.row.amount));
    EXPECT_EQ(moneyText(reading.row->deductions), moneyText(c.row.deductions));
    EXPECT_EQ(moneyText(reading.row->withheld), moneyText(c.row.withheld));
    EXPECT_EQ(reading.row->basic.has_value(), c.row.basic.has_value());
    if (c.row.basic) {
        EXPECT_EQ(moneyText(*reading.row->basic), moneyText(*c.row.basic));
    }
    EXPECT_EQ(reading.row->payer, c.row.payer);
    EXPECT_EQ(reading.row->remitted, c.row.remitted);
    EXPECT_EQ(reading.row->unpaid, c.row.unpaid);
    EXPECT_EQ(reading.row->monthOnly, c.row.monthOnly);
}

// Every year-first shape of a date that spreadsheets, WPS and the tax app
// write; the rest refused.
TEST(HistoryRows, PaymentDateShapes) {
    const std::pair<const char*, std::optional<CalendarDate>> cases[] = {
        {"2010-01-31", CalendarDate{2010, 1, 31}},
        {"2010/1/31", CalendarDate{2010, 1, 31}},
        {"2010.1.31", CalendarDate{2010, 1, 31}},
        {"2010年1月31日", CalendarDate{2010, 1, 31}},
        {"20100131", CalendarDate{2010, 1, 31}},
        {"2010/1/31 0:00", CalendarDate{2010, 1, 31}},
        {"2010-1-31 00:00:00", CalendarDate{2010, 1, 31}},
        {"2019-01", CalendarDate{2019, 1, 1}},
        {"2019年1月", CalendarDate{2019, 1, 1}},
        {"201901", CalendarDate{2019, 1, 1}},
        {"2010/1-31", std::nullopt},
        {"31/1/2010", std::nullopt},
        {"2010-02-30", std::nullopt},
        {"2010", std::nullopt},
        {"2010/1/31 8:00", std::nullopt},
        {"", std::nullopt},
        {"10-1-31", std::nullopt},
        {"2010年1月31", std::nullopt},
    };
    for (const auto& [text, date] : cases) {
        const std::optional<PaymentDate> read = readPaymentDate(text);
        EXPECT_EQ(read ? std::optional(read->date) : std::nullopt, date) << text;
    }
    EXPECT_TRUE(readPaymentDate("2019-01")->monthOnly);
    EXPECT_FALSE(readPaymentDate("2019-01-01")->monthOnly);
}

INSTANTIATE_TEST_SUITE_P(Fields, RowTable, testing::ValuesIn(kRowCases), caseName<RowCase>);

// An input read whole: each line the reader hands on, as "number status
// what": the fields joined by "|" for a row, a header or a blank line; the
// problem for a line without a row.
struct ReaderCase {
    const char* name;
    FieldSeparator separator;
    std::string input;
    std::vector<std::string> lines;
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> readLines(const ReaderCase& c) {
    std::vector<std::string> lines;
    HistoryReader reader(c.separator, HeaderLine::Detect, [&](InputLine& line) {
        static constexpr const char* kStatus[] = {"row", "blank", "header", "unread", "problem"};
        std::string text = std::to_string(line.number) + ' ' + kStatus[static_cast<int>(line.status)] + ' ';
        if (line.status == InputLine::Status::Unread || line.status == InputLine::Status::RowProblem) {
            text += line.problem;
        } else {
            for (std::size_t i = 0; i < line.fields.size(); ++i) text += (i > 0 ? "|" : "") + line.fields[i];
        }
        lines.push_back(text);
    });
    reader.readAll(c.input);
    return lines;
}

const ReaderCase kReaderCases[] = {
    {"header_and_rows_at_any_line_end",
     FieldSeparator::Tab,
     "支付日期\t类型\t收入额\r\n2008-03-01\twage\t3000\r2008-04-01\twage\t3000\n",
     {"1 header 支付日期|类型|收入额", "2 row 2008-03-01|wage|3000", "3 row 2008-04-01|wage|3000"}},
    {"only_the_first_line_is_a_header",
     FieldSeparator::Tab,
     "\n2008-03-01\twage\t3000\nwage\t2008-03-01\t3000",
     {"1 blank ", "2 row 2008-03-01|wage|3000",
      "3 problem payment date 'wage' is not a calendar date written yyyy-mm-dd"}},
    {"quoted_line_break_joined",
     FieldSeparator::Comma,
     "2008-03-01,\"wa\r\nge\",3000\n2008-04-01,wage,3000\n",
     {"1 problem kind 'wa\\x0age' is not wage, 工资, bonus, 年终奖, hire, 入职, labour, 劳务报酬, author, "
      "稿酬, royalty or 特许权使用费",
      "3 row 2008-04-01|wage|3000"}},
    {"quoted_blank_line_joined",
     FieldSeparator::Comma,
     "2008-03-01,wage,\"3\n\n000\"\n",
     {"1 problem amount '3\\x0a\\x0a000' is not a number"}},
    {"quote_never_closed_reads_the_lines_after_it_alone",
     FieldSeparator::Comma,
     "2019-01-31,wage,\"30,000\n2019-02-28,wage,30000,\"6\"\"500\"\n2019-03-31,wage,30000",
     {"1 unread field 3: the quote is not closed", "2 problem deductions '6\"500' is not a number",
      "3 row 2019-03-31|wage|30000"}},
    {"quote_open_at_the_end",
     FieldSeparator::Comma,
     "2019-01-31,wage,\"1\n",
     {"1 unread field 3: the quote is not closed"}},
    {"byte_order_mark_means_utf8",
     FieldSeparator::Tab,
     "\xEF\xBB\xBF"
     "2008-03-01\t\xB9\xA4\xD7\xCA\t3000",
     {"1 unread not UTF-8 text, as the lines before it are"}},
    {"gbk_decided_by_the_first_line_that_is_not_ascii",
     FieldSeparator::Tab,
     "2008-03-01\twage\t3000\n2008-03-01\t\xB9\xA4\xD7\xCA\t3000\n2008-03-01\t\x80\t3000",
     {"1 row 2008-03-01|wage|3000", "2 row 2008-03-01|工资|3000",
      "3 unread not GBK text, as the lines before it are"}},
    {"utf8_decided_by_the_first_line_that_is_not_ascii",
     FieldSeparator::Tab,
     "2008-03-01\t工资\t3000\n2008-03-01\t\xB9\xA4\xD7\xCA\t3000",
     {"1 row 2008-03-01|工资|3000", "2 unread not UTF-8 text, as the lines before it are"}},
    {"neither_leaves_it_undecided",
     FieldSeparator::Tab,
     "\xFF\xFE\n2008-03-01\t\xB9\xA4\xD7\xCA\t3000",
     {"1 unread neither UTF-8 nor GBK text", "2 row 2008-03-01|工资|3000"}},
};

class ReaderTable : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTable, HandsOnEachLine) { EXPECT_EQ(readLines(GetParam()), GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(Inputs, ReaderTable, testing::ValuesIn(kReaderCases), caseName<ReaderCase>);

// Every line is handed on with its bytes as they came, for a caller that
// writes back what it did not change: a row joined from quoted line breaks
// has none.
TEST(HistoryReader, LinesKeepTheirBytes) {
    std::vector<std::string> bytes;
    HistoryReader reader(FieldSeparator::Comma, HeaderLine::Detect,
                         [&](InputLine& line) { bytes.emplace_back(line.bytes); });
    reader.readAll(
        "\xEF\xBB\xBF日期,类型,金额,,,,备注\r\n"
        "2008-03-01,wage,3000,,,,\"a, b\"\r\n"
        "  \r\n"
        "a,\"b\r\n"
        "c\",3000\r\n"
        "2008-03-01,wage,\"3\r\n");
    EXPECT_EQ(bytes, (std::vector<std::string>{"日期,类型,金额,,,,备注", "2008-03-01,wage,3000,,,,\"a, b\"",
                                               "  ", "", "2008-03-01,wage,\"3"}));
}

TEST(HistoryRows, HeaderIsAFirstFieldNotShapedLikeADate) {
    EXPECT_TRUE(isHeaderField("发放日期"));
    EXPECT_TRUE(isHeaderField("date"));
    EXPECT_TRUE(isHeaderField(""));
    EXPECT_FALSE(isHeaderField("2008-03-01"));
    EXPECT_FALSE(isHeaderField("2008-3-1"));
    EXPECT_FALSE(isHeaderField("20080301"));
}

TEST(HistoryRows, BlankLines) {
    EXPECT_TRUE(isBlankLine(""));
    EXPECT_TRUE(isBlankLine(" \t "));
    EXPECT_FALSE(isBlankLine(","));
}

TEST(HistoryRows, Utf8StaysAndGbkIsDecoded) {
    EXPECT_EQ(utf8Line("2008-03-01\t工资\t3000"), "2008-03-01\t工资\t3000");
    // 工资 and 年终奖 as GBK saves them.
    EXPECT_EQ(utf8Line("2008-03-01\t\xB9\xA4\xD7\xCA\t3000"), "2008-03-01\t工资\t3000");
    EXPECT_EQ(utf8Line("\xC4\xEA\xD6\xD5\xBD\xB1"), "年终奖");
    // A lead byte without its second byte is neither.
    EXPECT_EQ(utf8Line("2008\xB9"), std::nullopt);
}

TEST(HistoryRows, Gb18030WrittenBack) {
    EXPECT_EQ(gb18030Bytes("2008-03-01,工资,3000"), "2008-03-01,\xB9\xA4\xD7\xCA,3000");
    // A character beyond GBK takes four bytes, and reads back.
    const std::optional<std::string> emoji = gb18030Bytes("\xF0\x9F\x98\x80");
    ASSERT_TRUE(emoji);
    EXPECT_EQ(emoji->size(), 4u);
    EXPECT_EQ(utf8Line(*emoji), "\xF0\x9F\x98\x80");
    EXPECT_EQ(gb18030Bytes("\xFF"), std::nullopt);
}

TEST(Money, FenTextsAndRounding) {
    EXPECT_EQ(moneyText(0), "0.00");
    EXPECT_EQ(moneyText(5), "0.05");
    EXPECT_EQ(moneyText(-50), "-0.50");
    EXPECT_EQ(moneyText(123456), "1234.56");
    EXPECT_EQ(divideHalfAway(15, 10), 2);
    EXPECT_EQ(divideHalfAway(-15, 10), -2);
    EXPECT_EQ(divideHalfAway(14, 10), 1);
    EXPECT_EQ(moneyText(*fenFromNumber(0.125)), "0.13");
    // Halfway on the decimal value typed, though the double lies below it.
    EXPECT_EQ(moneyText(*fenFromNumber(1.005)), "1.01");
    EXPECT_EQ(moneyText(*fenFromNumber(5000.505)), "5000.51");
    EXPECT_EQ(moneyText(*fenFromNumber(-2.675)), "-2.68");
    EXPECT_EQ(moneyText(*fenFromNumber(1234.56)), "1234.56");
    EXPECT_EQ(moneyText(*fenFromNumber(9999999999999.99)), "9999999999999.99");
    EXPECT_FALSE(fenFromNumber(1e13));
}

}  // namespace
}  // namespace vesmira
