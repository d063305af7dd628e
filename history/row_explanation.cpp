#include "history/row_explanation.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "history/dated_rules.h"

namespace vesmira {

namespace {

// An amount inside a formula: whole yuan without the fen.
std::string term(Fen fen) { return groupedMoney(fen, true); }

std::string percentText(int percent) { return std::to_string(percent) + " %"; }

// A daily rate in ten-thousandths as a percentage: 5 is "0.05 %".
std::string dailyRateText(int tenThousandths) {
    std::string text = std::to_string(tenThousandths / 100) + '.' + std::to_string(tenThousandths / 10 % 10) +
                       std::to_string(tenThousandths % 10);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + " %";
}

std::string_view kindName(IncomeKind kind) {
    return std::ranges::find(kIncomeKinds, kind, &IncomeKindSpelling::kind)->chinese;
}

// A row's steps, and the documents they cite, each once.
struct Explained {
    std::vector<std::string> steps;
    std::vector<CitedDocument> documents;
};

class Explainer {
public:
    Explainer(const HistoryRow& row, const HistoryFigures& figures, const HistoryOptions& options)
        : row_(row), figures_(figures), options_(options) {}

    Explained run() && {
        steps();
        return {std::move(lines_), std::move(documents_)};
    }

private:
    void steps() {
        switch (figures_.reckoning) {
            case Reckoning::Month:
                month();
                break;
            case Reckoning::Cumulative:
            case Reckoning::CumulativePayment:
                cumulative();
                break;
            case Reckoning::Bonus:
                bonus();
                break;
            case Reckoning::Payment:
                payment();
                break;
            case Reckoning::None:
                lines_.push_back("入职：该扣缴义务人的累计月份自本月起算，本行不计税");
                return;
        }
        lines_.push_back("应纳 " + groupedMoney(figures_.due) + " − 已扣缴 " + groupedMoney(row_.withheld) +
                         " = " + groupedMoney(figures_.difference));
        settlement();
    }

    template <class Figures>
    const Dated<Figures>* cite(std::string what) {
        const Dated<Figures>* rule = ruleOn<Figures>(row_.paid);
        if (rule != nullptr) cite(std::move(what), rule->document);
        return rule;
    }

    void cite(std::string what, std::string_view document) {
        if (std::ranges::find(documents_, document, &CitedDocument::document) == documents_.end())
            documents_.push_back({std::move(what), std::string(document)});
    }

    // "× 25 % − 1,005 = 2,136.75" after the taxable amount, or why nothing is due.
    std::string bandText(Fen taxable) const {
        if (taxable <= 0) return " = " + groupedMoney(taxable) + "，无应纳税所得额";
        std::string text = " × " + percentText(figures_.ratePercent);
        if (figures_.quickDeduction != 0) text += " − " + term(fenFromYuan(figures_.quickDeduction));
        return text + " = " + groupedMoney(figures_.bandTax);
    }

    // The monthly basic deduction this row's period allows.
    Fen monthlyBasic() const {
        const auto* deduction = ruleOn<Deduction>(row_.paid);
        if (deduction == nullptr) return 0;
        return row_.basic.value_or(fenFromYuan(deduction->figures.basic)) +
               (options_.foreigner || options_.nonResident ? fenFromYuan(deduction->figures.extra) : 0);
    }

    void month() {
        const auto* nonResident = options_.nonResident ? ruleOn<NonResidentTable>(row_.paid) : nullptr;
        cite<Deduction>("减除费用");
        if (nonResident != nullptr) {
            cite<NonResidentTable>("非居民个人税率表");
            lines_.push_back("非居民个人：该扣缴义务人本月支付的工资合并，按月换算后的综合所得税率表计税");
        } else {
            cite<WageTable>("税率表");
            lines_.push_back(figures_.amounts.size() > 1 ? "按月计税：本月各行工资合并计税" : "按月计税");
        }
        const Fen income = std::accumulate(figures_.amounts.begin(), figures_.amounts.end(), Fen{0});
        const Fen deductions = income - figures_.taxable - figures_.deduction;
        std::string sum;
        for (const Fen amount : figures_.amounts) sum += (sum.empty() ? "" : " + ") + term(amount);
        if (deductions != 0) sum += " − " + term(deductions);
        sum += " − " + term(figures_.deduction);
        lines_.push_back('(' + sum + ')' + bandText(figures_.taxable));
        if (figures_.earlierDue != 0)
            lines_.push_back("本行应纳 = " + groupedMoney(figures_.bandTax) + " − " +
                             groupedMoney(figures_.earlierDue) +
                             "（本月前面各行已计） = " + groupedMoney(figures_.due));
    }

    void cumulative() {
        const auto* deduction = cite<Deduction>("减除费用");
        cite<WageTable>("预扣率表");
        std::string income = "累计收入 ";
        if (figures_.reckoning == Reckoning::CumulativePayment) {
            const auto* agent = options_.agent ? cite<AgentCommission>("佣金累计预扣") : nullptr;
            const auto* intern = agent == nullptr ? cite<InternLabour>("实习生劳务报酬累计预扣") : nullptr;
            const int percent = agent    ? agent->figures.incomePercent
                                : intern ? intern->figures.incomePercent
                                         : 100;
            lines_.push_back("劳务报酬按累计预扣法预扣：该扣缴义务人本年第 " +
                             std::to_string(figures_.months) + " 个月，收入额为每次收入的 " +
                             percentText(percent));
            income = "累计收入额 ";
        } else {
            lines_.push_back("累计预扣法：该扣缴义务人本年第 " + std::to_string(figures_.months) + " 个月");
        }
        std::string basic = "累计减除费用 ";
        if (figures_.deduction == monthlyBasic() * figures_.months) {
            basic += term(monthlyBasic()) + " × " + std::to_string(figures_.months);
        } else {
            basic += term(figures_.deduction);
            if (deduction != nullptr && cite<LowIncomeDeduction>("全年 6 万元减除") != nullptr)
                basic += "（上年各月均在该单位取得工资且全年不超过 6 万元）";
        }
        const Fen deductions = figures_.income - figures_.taxable - figures_.deduction;
        std::string sum = income + term(figures_.income) + " − " + basic;
        if (deductions != 0) sum += " − 累计扣除 " + term(deductions);
        lines_.push_back('(' + sum + ')' + bandText(figures_.taxable));
        if (figures_.earlierDue != 0 || figures_.due != figures_.bandTax) {
            std::string line = "本行预扣 = " + groupedMoney(figures_.bandTax) + " − " +
                               groupedMoney(figures_.earlierDue) + "（本年此前已计）";
            if (figures_.bandTax < figures_.earlierDue)
                line += " < 0，本年内不退，为 0.00";
            else
                line += " = " + groupedMoney(figures_.due);
            lines_.push_back(std::move(line));
        }
    }

    void bonus() {
        const auto* rule = cite<BonusRule>("全年一次性奖金");
        lines_.push_back("全年一次性奖金单独计税");
        if (rule != nullptr && rule->figures.bands.empty()) cite<WageTable>("税率表");
        if (figures_.taxable != row_.amount) {
            const Fen shortBy = row_.amount - figures_.taxable;
            lines_.push_back("应纳税所得额 = " + term(row_.amount) + " − (" + term(figures_.deduction) +
                             " − " + term(figures_.deduction - shortBy) +
                             ")（当月工资低于减除费用的差额） = " + term(figures_.taxable));
        }
        lines_.push_back(term(figures_.taxable) +
                         " ÷ 12 = " + groupedMoney(divideHalfAway(figures_.taxable, 12)) + "，适用税率 " +
                         percentText(figures_.ratePercent) + "，速算扣除数 " +
                         term(fenFromYuan(figures_.quickDeduction)));
        lines_.push_back(term(figures_.taxable) + bandText(figures_.taxable));
    }

    void payment() {
        const auto* rule = cite<PaymentRule>(std::string(kindName(row_.kind)));
        lines_.push_back(std::string(kindName(row_.kind)) +
                         (row_.paid.year >= 2019 ? "按次预扣预缴" : "按次计税"));
        std::string taxable = "收入 " + term(row_.amount) + " − 费用 " + term(figures_.deduction);
        if (rule != nullptr && row_.amount > fenFromYuan(rule->figures.fixedUpTo))
            taxable += "（" + percentText(rule->figures.percent) + "）";
        const bool author = row_.kind == IncomeKind::Author && rule != nullptr;
        if (author && !rule->figures.authorOnTax)
            taxable = '(' + taxable + ") × " + percentText(rule->figures.authorPercent);
        lines_.push_back(taxable + " = " + term(figures_.taxable));
        lines_.push_back(term(figures_.taxable) + bandText(figures_.taxable));
        if (author && rule->figures.authorOnTax)
            lines_.push_back(groupedMoney(figures_.bandTax) + " × " +
                             percentText(rule->figures.authorPercent) + "（减征 " +
                             percentText(100 - rule->figures.authorPercent) +
                             "） = " + groupedMoney(figures_.due));
    }

    // The deadline, and the late fee or why none runs.
    void settlement() {
        if (!options_.settle) return;
        cite<Deadline>("缴款期限");
        std::string deadline = "缴款期限 " + isoDateText(figures_.deadline);
        if (figures_.deadlineUnmoved) deadline += "（该年节假日未收录，未按节假日顺延）";
        lines_.push_back(std::move(deadline));
        const std::string_view owes = figures_.owes == FeeOwer::Payer ? "扣缴义务人" : "纳税人";
        const std::string where = figures_.reckoning == Reckoning::Month ? "本月" : "本年在该扣缴义务人处";
        if (figures_.feeFrom == FeeStart::Deadline && figures_.owes == FeeOwer::Payer)
            lines_.push_back("扣缴义务人逾期解缴已扣税款，滞纳金由扣缴义务人缴纳：");
        else if (figures_.feeFrom == FeeStart::Deadline)
            lines_.push_back("少扣税款自缴款期限次日起加收滞纳金（按期限起算的读法），由纳税人缴纳：");
        if (figures_.shortfall > 0 && figures_.feeFrom != FeeStart::Deadline) {
            lines_.push_back(where + "少扣 " + groupedMoney(figures_.shortfall) + " 为应扣未扣税款，由" +
                             std::string(owes) + "补缴");
            cite<UnwithheldTax>("应扣未扣");
            if (figures_.feeFrom == FeeStart::Demand)
                lines_.push_back("自责令限期缴纳日期 " + isoDateText(*options_.demand) +
                                 " 次日起加收滞纳金：");
            else
                lines_.push_back("应扣未扣税款不加收滞纳金");
        }
        if (figures_.feeFrom == FeeStart::Deadline || figures_.feeFrom == FeeStart::Demand) {
            feeLine();
        } else if (figures_.shortfall <= 0) {
            lines_.push_back("按期缴纳，无滞纳金");
        }
    }

    // "1,000.00 × 0.05 % × 20 天（2011-11-16 至 2011-12-05） = 10.00", a term
    // for each rate in force over the days.
    void feeLine() {
        const CalendarDate start =
            figures_.feeFrom == FeeStart::Demand ? *options_.demand : figures_.deadline;
        const std::int64_t from = *dayNumber(start);
        const std::int64_t through = from + figures_.daysLate;
        std::vector<std::string> terms;
        for (std::int64_t day = from + 1; day <= through;) {
            const auto* rate = ruleOn<LateFeeRate>(calendarDate(day));
            if (rate == nullptr) break;
            cite("滞纳金", rate->document);
            const std::int64_t end = std::min(through, *dayNumber(rate->last));
            terms.push_back(dailyRateText(rate->figures.tenThousandthsPerDay) + " × " +
                            std::to_string(end - day + 1) + " 天");
            day = end + 1;
        }
        std::string line = groupedMoney(figures_.feeBase) + " × ";
        if (terms.size() == 1) {
            line += terms.front();
        } else {
            std::string sum;
            for (const std::string& rate : terms) sum += (sum.empty() ? "" : " + ") + rate;
            line += '(' + sum + ')';
        }
        if (figures_.daysLate > 0)
            line += "（" + isoDateText(calendarDate(from + 1)) + " 至 " + isoDateText(calendarDate(through)) +
                    "）";
        line += " = " + groupedMoney(figures_.fee);
        if (options_.capFee && figures_.fee == figures_.feeBase) line += "（以税款为限）";
        lines_.push_back(std::move(line));
    }

    const HistoryRow& row_;
    const HistoryFigures& figures_;
    const HistoryOptions& options_;
    std::vector<std::string> lines_;
    std::vector<CitedDocument> documents_;
};

}  // namespace

std::string groupedMoney(Fen fen, bool dropZeroFen) {
    const std::string plain = moneyText(fen);
    const bool negative = plain.front() == '-';
    const std::string_view digits = std::string_view(plain).substr(negative ? 1 : 0);
    const std::size_t whole = digits.size() - 3;  // the yuan, before ".00"
    std::string text = negative ? "−" : "";
    for (std::size_t i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    if (!dropZeroFen || digits.substr(whole) != ".00") text += digits.substr(whole);
    return text;
}

std::vector<std::string> rowExplanation(const HistoryRow& row, const HistoryFigures& figures,
                                        const HistoryOptions& options) {
    Explained explained = Explainer(row, figures, options).run();
    std::vector<std::string> lines = std::move(explained.steps);
    if (!explained.documents.empty()) lines.push_back("依据：");
    for (const auto& [what, document] : explained.documents) lines.push_back("  " + what + "：" + document);
    return lines;
}

std::vector<CitedDocument> rowDocuments(const HistoryRow& row, const HistoryFigures& figures,
                                        const HistoryOptions& options) {
    return Explainer(row, figures, options).run().documents;
}

}  // namespace vesmira
