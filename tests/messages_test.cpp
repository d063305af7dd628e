#include "history/messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/dates.h"
#include "history/annual.h"
#include "history/gross_pay.h"
#include "history/history_reader.h"
#include "history/history_record.h"
#include "history/wage_history.h"
#include "tests/case_name.h"

namespace vesmira {
namespace {

// The language set for one test, and the one before it again afterwards.
class LanguageSet {
public:
    explicit LanguageSet(Language language) : before_(messageLanguage()) { setMessageLanguage(language); }
    ~LanguageSet() { setMessageLanguage(before_); }
    LanguageSet(const LanguageSet&) = delete;
    LanguageSet& operator=(const LanguageSet&) = delete;

private:
    Language before_;
};

TEST(MessageTable, EveryMessageHasItsEnglishAndItsChinese) {
    const auto table = messageTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const MessageTexts& texts = table[i];
        EXPECT_EQ(static_cast<std::size_t>(texts.id), i);
        EXPECT_FALSE(texts.english.empty()) << i;
        EXPECT_FALSE(texts.chinese.empty()) << i;
        EXPECT_NE(texts.english, texts.chinese) << texts.english;
        // Chinese quotes “” and colons belong to the Chinese text only.
        EXPECT_EQ(texts.english.find("“"), std::string_view::npos) << texts.english;
        EXPECT_EQ(texts.english.find("："), std::string_view::npos) << texts.english;
    }
}

// A row that cannot be read says, in Chinese, what to write instead.
TEST(MessageTable, ChineseRowProblemsSayHowToMendThem) {
    const LanguageSet chinese(Language::Chinese);
    for (const MessageTexts& texts : messageTable()) {
        if (texts.id < Message::NotADate || texts.id > Message::AmountTooLarge) continue;
        EXPECT_TRUE(texts.chinese.starts_with("{3}{q2}")) << texts.chinese;
        EXPECT_NE(texts.chinese.find("：请"), std::string_view::npos) << texts.chinese;
    }
}

// A message as the core gives it, in one language.
struct RenderedCase {
    const char* name;
    Language language;
    std::function<std::string()> render;
    std::string expected;
};

void PrintTo(const RenderedCase& c, std::ostream* os) { *os << c.name; }

std::string rowProblem(std::vector<std::string> fields) { return readHistoryRow(fields).problem; }

std::string taxProblem(const char* paid, IncomeKind kind) {
    const HistoryRow row{.paid = *readIsoDate(paid), .kind = kind, .amount = 1'000'000};
    return wageHistory(std::span(&row, 1), {}).rows[0].problem;
}

std::string splitProblem(const char* line) {
    std::vector<std::string> fields;
    std::string problem;
    (void)splitFields(line, FieldSeparator::Comma, fields, problem);
    return problem;
}

const RenderedCase kRenderedCases[] = {
    {"date_with_a_time_zh", Language::Chinese,
     [] {
         return rowProblem({"2010/1/31 12:00:00", "工资", "3000"});
     },
     "支付日期“2010/1/31 12:00:00”无法识别：请写成 2010-01-31"},
    {"date_with_a_time_en", Language::English,
     [] {
         return rowProblem({"2010/1/31 12:00:00", "工资", "3000"});
     },
     "payment date '2010/1/31 12:00:00' is not a calendar date written yyyy-mm-dd"},
    {"no_such_day_zh", Language::Chinese,
     [] {
         return rowProblem({"2019-02-30", "工资", "3000"});
     },
     "支付日期“2019-02-30”无法识别：请写成 yyyy-mm-dd"},
    {"kind_zh", Language::Chinese,
     [] {
         return rowProblem({"2019-01-31", "salary", "3000"});
     },
     "类型“salary”无法识别：请写工资、年终奖、入职、劳务报酬、稿酬、特许权使用费之一"},
    {"amount_zh", Language::Chinese,
     [] {
         return rowProblem({"2019-01-31", "工资", "三千"});
     },
     "收入额“三千”不是金额：请写成数字，如 3000 或 3,000.00"},
    {"amount_en", Language::English,
     [] {
         return rowProblem({"2019-01-31", "工资", "三千"});
     },
     "amount '三千' is not a number"},
    {"withheld_negative_zh", Language::Chinese,
     [] {
         return rowProblem({"2019-01-31", "工资", "3000", "", "-1"});
     },
     "已扣缴税额“-1”是负数：请写成不小于 0 的金额"},
    {"remitted_month_zh", Language::Chinese,
     [] {
         return rowProblem({"2019-01-31", "工资", "3000", "", "", "", "", "2019-02"});
     },
     "解缴日期“2019-02”无法识别：请写成 yyyy-mm-dd；尚未解缴写“未缴”，按期解缴则留空"},
    {"too_few_fields_zh", Language::Chinese, [] { return rowProblem({"2019-01-31"}); },
     "字段不足：每行须依次写支付日期、类型和收入额"},
    {"long_value_cut_zh", Language::Chinese,
     [] {
         return rowProblem({"2019-01-31", "工资", std::string(90, '9') + "x"});
     },
     "收入额“" + std::string(80, '9') + "”...不是金额：请写成数字，如 3000 或 3,000.00"},
    {"quote_not_closed_zh", Language::Chinese, [] { return splitProblem("2008-03-01,wage,\"3,000"); },
     "收入额的引号没有闭合：请在字段末尾补上 \"，字段中的 \" 写成 \"\""},
    {"quote_in_ninth_field_zh", Language::Chinese, [] { return splitProblem("a,b,c,d,e,f,g,h,i\"j"); },
     "第 9 个字段中有引号却未加引号：请把整个字段放在引号内，字段中的 \" 写成 \"\""},
    {"quote_not_closed_en", Language::English, [] { return splitProblem("2008-03-01,wage,\"3,000"); },
     "field 3: the quote is not closed"},
    {"bonus_before_its_rule_zh", Language::Chinese,
     [] { return taxProblem("2004-06-30", IncomeKind::Bonus); },
     "未收录 2004-06-30 支付的全年一次性奖金的计税规则：请核对支付日期，或另行计算"},
    {"bonus_before_its_rule_en", Language::English,
     [] { return taxProblem("2004-06-30", IncomeKind::Bonus); },
     "no rule is recorded for a year-end bonus paid on 2004-06-30"},
    {"deduct_zh", Language::Chinese, [] { return readDeductionClaim("rent=4").problem; },
     "--deduct “rent=4”无法识别：请写城市的类别 1、2 或 3"},
    {"deduct_en", Language::English, [] { return readDeductionClaim("rent=4").problem; },
     "--deduct 'rent=4' needs the city's tier: 1, 2 or 3"},
    {"gross_zh", Language::Chinese,
     [] {
         return grossPay({.net = -1, .date = {2019, 1, 1}}).problem;
     },
     "实发工资和扣除额不能为负数：请写不小于 0 的金额"},
    {"line_prefix_zh", Language::Chinese, [] { return linePrefix(12); }, "第 12 行："},
    {"line_prefix_en", Language::English, [] { return linePrefix(12); }, "line 12: "},
    {"deadline_note_zh", Language::Chinese,
     [] { return messageText(Message::DeadlineNotMoved, {"2030-02-15"}); },
     "缴款期限 2030-02-15 未按节假日顺延：该年的节假日安排未收录"},
};

class RenderedTable : public testing::TestWithParam<RenderedCase> {};

TEST_P(RenderedTable, ComesOutExactly) {
    const RenderedCase& c = GetParam();
    const LanguageSet language(c.language);
    EXPECT_EQ(c.render(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Messages, RenderedTable, testing::ValuesIn(kRenderedCases), caseName<RenderedCase>);

// The language of the locale's messages: the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty.
struct LocaleCase {
    const char* name;
    const char* all;
    const char* messages;
    const char* lang;
    Language expected;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

const LocaleCase kLocaleCases[] = {
    {"lc_all_chinese", "zh_CN.UTF-8", nullptr, nullptr, Language::Chinese},
    {"lc_all_over_lang", "C.UTF-8", nullptr, "zh_CN.UTF-8", Language::English},
    {"lc_all_over_lc_messages", "en_US.UTF-8", "zh_CN.UTF-8", nullptr, Language::English},
    {"empty_lc_all_passed_over", "", "zh_TW.UTF-8", "en_US.UTF-8", Language::Chinese},
    {"lc_messages_over_lang", nullptr, "en_GB.UTF-8", "zh_CN.UTF-8", Language::English},
    {"lang_alone", nullptr, nullptr, "zh_HK.UTF-8", Language::Chinese},
    {"bare_zh", nullptr, nullptr, "zh", Language::Chinese},
    {"posix", "POSIX", nullptr, nullptr, Language::English},
    {"none_set", nullptr, nullptr, nullptr, Language::English},
};

class LocaleTable : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTable, PicksTheLanguage) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(localeLanguage(c.all, c.messages, c.lang), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Messages, LocaleTable, testing::ValuesIn(kLocaleCases), caseName<LocaleCase>);

}  // namespace
}  // namespace vesmira
