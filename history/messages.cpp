#include "history/messages.h"

#include <array>
#include <cstdlib>

#include "common/quoted.h"

namespace vesmira {

namespace {

using enum Message;

// The Chinese of a row's problem says, after "：", what to write in its place.
constexpr std::array kMessages = std::to_array<MessageTexts>({
    {FieldByNumber, "field {1}", "第 {1} 个字段"},
    {QuoteNotClosed, "field {1}: the quote is not closed",
     "{2}的引号没有闭合：请在字段末尾补上 \"，字段中的 \" 写成 \"\""},
    {TextAfterQuote, "field {1}: text after the closing quote",
     "{2}的右引号后还有文字：请把整个字段放在引号内，字段中的 \" 写成 \"\""},
    {QuoteInsideField, "field {1}: a quote inside an unquoted field",
     "{2}中有引号却未加引号：请把整个字段放在引号内，字段中的 \" 写成 \"\""},
    {NotUtf8AsBefore, "not UTF-8 text, as the lines before it are",
     "这一行不是 UTF-8 文本，与前面各行不同：请把整个文件存为 UTF-8 编码"},
    {NotGbkAsBefore, "not GBK text, as the lines before it are",
     "这一行不是 GBK 文本，与前面各行不同：请把整个文件存为 UTF-8 编码"},
    {NeitherUtf8NorGbk, "neither UTF-8 nor GBK text",
     "这一行既不是 UTF-8 也不是 GBK 文本：请把文件存为 UTF-8 编码的 CSV"},

    {RowNeedsFields, "a row needs a payment date, a kind and an amount",
     "字段不足：每行须依次写支付日期、类型和收入额"},
    {MoreFields, "more than {1} fields", "多于 {1} 个字段：请删去多余的字段，或检查是否多了分隔符"},
    {NotADate, "{1} {q2} is not a calendar date written yyyy-mm-dd", "{3}{q2}无法识别：请写成 {4}"},
    {BeforeRules, "{1} {q2} is before {4}, where the rules begin",
     "{3}{q2}早于 {4}，此前的规则未收录：请写 {4} 以后的日期"},
    {NotAKind, "{1} {q2} is not {4}", "{3}{q2}无法识别：请写{5}之一"},
    {NotARemittedDate, "{1} {q2} is not a calendar date written yyyy-mm-dd or 未缴",
     "{3}{q2}无法识别：请写成 {4}；尚未解缴写“未缴”，按期解缴则留空"},
    {NotANumber, "{1} {q2} is not a number", "{3}{q2}不是金额：请写成数字，如 3000 或 3,000.00"},
    {NegativeAmount, "{1} {q2} is negative", "{3}{q2}是负数：请写成不小于 0 的金额"},
    {AmountTooLarge, "{1} {q2} is beyond 9999999999999.99",
     "{3}{q2}超过 9999999999999.99：请检查是否多写了数字"},

    {BasicDeductionDiffers, "basic deduction {1} differs from the {2} of an earlier row of the month",
     "减除费用 {1} 与本月前面一行的 {2} 不同：同月各行的减除费用须相同，请写成 {2} 或留空"},
    {NonResidentPayment, "a non-resident's labour, author's or royalty income is not computed here",
     "非居民个人的劳务报酬、稿酬、特许权使用费不在此计算：请另行计算，并删去此行"},
    {NonResidentBonus, "a non-resident's bonus (财政部 税务总局公告2019年第35号) is not computed here",
     "非居民个人的全年一次性奖金（财政部 税务总局公告2019年第35号）不在此计算：请另行计算，并删去此行"},
    {NoDeadline, "no payment deadline is recorded for {1}", "未收录 {1} 的缴款期限：请核对支付日期"},
    {NoLateFeeRate, "no late-fee rate is recorded for {1}",
     "未收录 {1} 的滞纳金比例：请核对补缴日期、解缴日期和责令限期缴纳日期"},
    {NoWageRule, "no wage rule is recorded for {1}", "未收录 {1} 的工资薪金计税规则：请核对支付日期"},
    {NoBonusRule, "no rule is recorded for a year-end bonus paid on {1}",
     "未收录 {1} 支付的全年一次性奖金的计税规则：请核对支付日期，或另行计算"},

    {SeveralPayers, "taxed with the month's wages from other payers, as one month's income",
     "本月工资来自多个扣缴单位，合并为一个月的所得计税"},
    {DeadlineNotMoved,
     "the deadline {1} is not moved for public holidays: those of its year are not recorded",
     "缴款期限 {1} 未按节假日顺延：该年的节假日安排未收录"},
    {ReadAsHeader, "read as a header: its first field {q1} is no payment date",
     "作为表头跳过，其第一个字段{q1}不是支付日期"},

    {RowOnDate, "{1}: {2}", "{1}：{2}"},
    {NotADeductionOfYear, "{1} is not a deduction of {2}", "{2} 年度没有{1}这项扣除：请去掉这一项"},
    {CannotReconcile, "{1} cannot be reconciled: {2}", "{1} 年度无法汇算：{2}"},
    {DeductProblem, "--deduct {q1} {2}", "--deduct {q1}无法识别：{2}"},
    {DeductNeedsLoan, "needs loan or loan=50", "请写 loan，或各扣一半时写 loan=50"},
    {DeductNeedsChildren, "needs a number of children, then @50 for half",
     "请写子女人数，各扣一半时加 @50，如 children=2@50"},
    {DeductNeedsElderly, "needs only or a sibling's monthly share", "请写 only（独生子女）或每月分摊的金额"},
    {DeductNeedsTier, "needs the city's tier: 1, 2 or 3", "请写城市的类别 1、2 或 3"},
    {DeductNeedsEducation, "needs the months of degree study (1 to 12) or certificate",
     "请写学历继续教育的月数（1 到 12）或 certificate"},
    {DeductNeedsMoney, "needs a sum of money that is not negative", "请写不小于 0 的金额"},
    {DeductUnknownItem,
     "is none of children, infants, elderly, loan, rent, education, illness, pension, health, donation",
     "请写 children、infants、elderly、loan、rent、education、illness、pension、health 或 donation"},

    {NegativeNetOrDeductions, "take-home pay and deductions may not be negative",
     "实发工资和扣除额不能为负数：请写不小于 0 的金额"},
    {NetNotMoney, "take-home pay {q1} is not a sum of money",
     "实发工资{q1}不是金额：请写成数字，如 8000 或 8,000.00"},

    {LinePrefix, "line {1}: ", "第 {1} 行："},
    {StandardInput, "standard input", "标准输入"},
    {CannotOpen, "cannot open {1}: {2}", "无法打开{1}：{2}"},
    {CannotRead, "cannot read {1}: {2}", "无法读取{1}：{2}"},
    {LineTooLong, "longer than {1} bytes", "长于 {1} 字节：请检查输入是否为文本，或把过长的行拆开"},
    {NotValidUtf8, "not valid UTF-8", "不是有效的 UTF-8 文本：请把输入存为 UTF-8 编码"},
    {NotEnoughMemory, "not enough memory for the rows of {1} ({2} read)",
     "内存不足，无法容纳{1}的各行（已读 {2} 行）：请分成几个文件计算"},
    {CannotWrite, "cannot write standard output: {1}", "无法写入标准输出：{1}"},
    {NothingWritten, "nothing was written", "未能写入任何内容"},
    {UnknownCommandOption, "{1}: unknown option {q2}", "{1}：无法识别的选项{q2}"},
    {UnknownOption, "unknown option {q1}", "无法识别的选项{q1}"},
    {UnknownOptionUnnamed, "unknown option", "无法识别的选项"},
    {MissingCommand, "missing command", "缺少命令"},
    {UnknownCommand, "unknown command {q1}", "无法识别的命令{q1}"},
    {UnknownCommandUnnamed, "unknown command", "无法识别的命令"},
    {Takes, "{1} takes {2}", "{1} 的参数为 {2}"},
    {TooManyFields, "too many fields; {1} takes {2}", "字段过多：{1} 的输入为 {2}"},
    {ExpectedFields, "expected {1} separated by tabs", "字段不足：请写 {1}，以 TAB 分隔"},
    {NeedsDate, "{1} needs a date written yyyy-mm-dd", "{1} 需要写成 yyyy-mm-dd 的日期"},
    {NeedsYear, "--year needs a year written yyyy", "--year 需要写成 yyyy 的年份"},
    {NeedsBonusChoice, "--bonus needs separate, combined or best", "--bonus 需要 separate、combined 或 best"},
    {NeedsKind, "--kind needs labour, author or royalty", "--kind 需要 labour、author 或 royalty"},
    {NeedsDeduction, "--deduction needs a sum of money that is not negative",
     "--deduction 需要不小于 0 的金额"},
    {NotValue, ", not {q1}", "，而不是{q1}"},
    {KindExcludes, "--kind takes none of --bonus, --foreigner and --deduction",
     "--kind 不能与 --bonus、--foreigner 或 --deduction 同用"},
    {TryHelp, "Try 'vesmira-calc --help' for more information.", "用 'vesmira-calc --help' 查看用法。"},
});

constexpr bool inOrder() {
    for (std::size_t i = 0; i < kMessages.size(); ++i)
        if (static_cast<std::size_t>(kMessages[i].id) != i) return false;
    return kMessages.back().id == TryHelp;
}
static_assert(inOrder(), "kMessages lists every message once, in the order of Message");

Language chosen = Language::English;

std::string quotedIn(Language language, std::string_view field) {
    return language == Language::Chinese ? quoted(field, "“", "”") : quoted(field);
}

}  // namespace

std::span<const MessageTexts> messageTable() { return kMessages; }

void setMessageLanguage(Language language) { chosen = language; }

Language messageLanguage() { return chosen; }

Language localeLanguage(const char* all, const char* messages, const char* lang) {
    for (const char* value : {all, messages, lang}) {
        if (value == nullptr || *value == '\0') continue;
        return std::string_view(value).starts_with("zh") ? Language::Chinese : Language::English;
    }
    return Language::English;
}

Language environmentLanguage() {
    return localeLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string messageText(Message id, std::initializer_list<std::string_view> args) {
    return messageText(chosen, id, args);
}

std::string messageText(Language language, Message id, std::initializer_list<std::string_view> args) {
    const MessageTexts& texts = kMessages[static_cast<std::size_t>(id)];
    const std::string_view form = language == Language::Chinese ? texts.chinese : texts.english;
    std::string text;
    for (std::size_t i = 0; i < form.size(); ++i) {
        // {N} or {qN}, N from 1 to 9.
        const bool quote = form.substr(i).starts_with("{q");
        const std::size_t digit = i + (quote ? 2 : 1);
        if (form[i] == '{' && digit + 1 < form.size() && form[digit] >= '1' && form[digit] <= '9' &&
            form[digit + 1] == '}') {
            const auto n = static_cast<std::size_t>(form[digit] - '1');
            const std::string_view arg = n < args.size() ? *(args.begin() + n) : std::string_view();
            text += quote ? quotedIn(language, arg) : std::string(arg);
            i = digit + 1;
            continue;
        }
        text += form[i];
    }
    return text;
}

std::string quotedField(std::string_view field) { return quotedIn(chosen, field); }

std::string linePrefix(std::size_t number) { return messageText(LinePrefix, {std::to_string(number)}); }

}  // namespace vesmira
