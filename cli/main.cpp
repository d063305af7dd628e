// vesmira-calc: the calculators of the window for scripts and spreadsheet
// columns. Every figure comes from the same library as the window's.

#include <unistd.h>

#include <string>
#include <string_view>

#include "cli/eval_command.h"
#include "cli/failure.h"
#include "cli/history_commands.h"
#include "cli/income_commands.h"
#include "cli/messages.h"
#include "cli/other_commands.h"
#include "cli/output.h"
#include "cli/wage_command.h"
#include "common/dates.h"
#include "common/number.h"
#include "common/utf8.h"
#include "compute/evaluate.h"
#include "history/history_columns.h"
#include "history/history_record.h"
#include "history/messages.h"
#include "pages/income/contract_rules.h"
#include "pages/income/wage_rules.h"
#include "pages/other/deposit_rules.h"
#include "pages/other/late_fee_rules.h"

namespace vesmira::cli {

namespace {

// --help, with the defaults and figures of the rules.
std::string usageText() {
    const std::string windowTotalLimit = NumToText(static_cast<double>(kWindowTotalRange.highest) / 100);
    return std::string(
               "Usage: vesmira-calc [OPTION] [--] COMMAND [--] [ARGUMENT...]\n"
               "\n"
               "The Vesmira individual income tax calculators (rules of 2008) on the command line.\n"
               "Without arguments a command reads one input per line from standard input and\n"
               "prints one result per line as soon as it is computed. Input is UTF-8; a line\n"
               "ends at CR LF, CR or LF. A line that is not valid UTF-8 or longer than 1 MiB\n"
               "stops the command.\n"
               "\n"
               "Commands:\n"
               "  eval [EXPR...]               value of each arithmetic expression, or ") +
           std::string(kFormulaError) +
           "\n"
           "  wage [AMOUNT [DEDUCTION]]    monthly wage tax; DEDUCTION defaults to " +
           kDefaultDeduction +
           ".\n"
           "                               From standard input, lines \"amount\" or\n"
           "                               \"amount<TAB>deduction\" give statistics rows\n"
           "                               (income, rate, quick deduction, tax) and the total.\n"
           "                               The total is kept in 64-bit hundredths, so any\n"
           "                               payroll sums; the window's stops at " +
           windowTotalLimit +
           ".\n"
           "  business INCOME COSTS EXPENSES LOSSES\n"
           "                               annual tax on the production and operation\n"
           "                               income of an individual business\n"
           "  contract INCOME [DEDUCTION_PER_MONTH [MONTHS]]\n"
           "                               annual tax on contracted or leased operation;\n"
           "                               DEDUCTION_PER_MONTH defaults to " +
           std::string(kContractDeductionPerMonth) + ", MONTHS to " + std::string(kContractMonths) +
           "\n"
           "  labour [--kind labour|author|royalty] [AMOUNT]\n"
           "                               tax on one payment of labour remuneration (the\n"
           "                               default), author's remuneration, or royalties\n"
           "                               and property lease\n"
           "  transfer INCOME VALUE EXPENSES\n"
           "                               tax on the transfer of property\n"
           "  interest AMOUNT              tax on interest, dividends, incidental and\n"
           "                               other income\n"
           "  latefee TAX DUE_DATE PAID_DATE\n"
           "                               late-payment fee: days late, fee, tax plus fee.\n"
           "                               Dates are written yyyy-mm-dd; the daily rate is\n"
           "                               " +
           NumToText(kHigherDailyRate) + " up to " + isoDateText(kRateChangeDate) + " and " +
           NumToText(kLowerDailyRate) +
           " after it.\n"
           "  deposit PRINCIPAL DEPOSIT_DATE WITHDRAWAL_DATE [RATE]\n"
           "                               demand-deposit interest: days, interest, the " +
           NumToText(kInterestTaxRate * 100) +
           " %\n"
           "                               interest tax and the total paid out. RATE, a\n"
           "                               yearly fraction over " +
           NumToText(kInterestYearDays) + " days, defaults to " + kDefaultDepositRate +
           ".\n"
           "  convert FORMULA A [B]        value of a formula in A and B (either case), or\n"
           "                               " +
           std::string(kFormulaError) +
           ".\n"
           "  rules [--date DATE]          the dated rules of the wage tax, 1994 to today,\n"
           "                               one record a line: first day, last day (empty\n"
           "                               while in force), kind, figures, document; with\n"
           "                               --date those in force on DATE\n"
           "  history [--foreigner] [--settle DATE] [--demand DATE] [--from-january]\n"
           "          [--bonus-combined] [--cap-fee] [--fee-from-deadline]\n"
           "          [--no-low-income-rule] [--non-resident] [--agent] [--intern] [--csv]\n"
           "          [FILE]\n"
           "                               a wage history taxed by the rules of each\n"
           "                               payment date (see Wage history below)\n"
           "  annual [--year YEAR] [--bonus separate|combined|best] [--deduct ITEM=VALUE]...\n"
           "         [--settle DATE] [history's switches] [--csv] [FILE]\n"
           "                               the annual reconciliation of comprehensive\n"
           "                               income (综合所得年度汇算) of each year from 2019\n"
           "                               the history's rows hold (see Annual below)\n"
           "  gross NET --date DATE [--foreigner] [--deduction X] [--bonus]\n"
           "        [--kind labour|author|royalty]\n"
           "                               the smallest gross, to the fen, whose take-home\n"
           "                               pay (gross - X - tax) is at least NET under the\n"
           "                               rules of DATE: a month's wage up to 2018, a\n"
           "                               year's wages from 2019 (X for the year), a\n"
           "                               year-end bonus with --bonus (the month's wage at\n"
           "                               least the deduction), one payment of labour,\n"
           "                               author's remuneration or royalties with --kind\n"
           "                               (its tax, from 2019 its prepayment). Prints\n"
           "                               gross, tax and\n"
           "                               take-home pay; without NET, one NET a line from\n"
           "                               standard input.\n"
           "\n"
           "From standard input, the commands take their inputs as the TAB-separated\n"
           "fields of each line; a field missing at the end counts as an empty box, or\n"
           "as the page's default, and a line with more fields than the command takes\n"
           "cannot be computed. A line that cannot be computed gives an empty line and\n"
           "a message naming it, and the next line goes on (wage stops only when its\n"
           "total leaves the 64-bit range). Where the late fee or deposit page stops\n"
           "part way, the results it did not reach are left empty; a date that is not a\n"
           "calendar date is an error.\n"
           "\n"
           "Wage history: one payment a line of FILE or standard input, TAB-separated (with\n"
           "--csv comma-separated, fields quoted as RFC 4180 quotes them), UTF-8 with or\n"
           "without a byte order mark, or GBK; blank lines and a first line whose first\n"
           "field is not a date are skipped. Fields: payment date (yyyy-mm-dd, the day the\n"
           "money was received, from " +
           isoDateText(kEarliestPayment) +
           "), kind (wage/工资, bonus/年终奖, labour/劳务报酬, author/稿酬,\n"
           "royalty/特许权使用费, or hire/入职 with no amount: the month employment with\n"
           "the payer began), amount, and optionally\n"
           "deductions (social insurance and housing fund; from 2019 also the special\n"
           "additional deductions; on a bonus row they count with the wages), tax\n"
           "withheld, a basic deduction instead of the period's (the month's rows share\n"
           "it), the payer (empty: the one payer), and the day the tax withheld was\n"
           "remitted (empty: by the deadline; 未缴/unpaid: not yet). Each row prints:\n"
           "payment date, kind, amount, rule (the first day of the period applied),\n"
           "deduction, taxable amount, rate, quick deduction, tax due, withheld,\n"
           "difference (due - withheld), with --settle DATE the deadline, days late and\n"
           "late fee up to DATE, the payer, and with --settle who owes (扣缴义务人 or\n"
           "纳税人) and what the fee runs from (到期, 限期 or 无). From 2019 a line " +
           kYearCaption +
           "\n"
           "after each payer's last row of a year gives the year, the year's tax due,\n"
           "withheld and shortfall, and the payer; after the year's last one a line\n"
           "汇算 with the taxpayer's annual reconciliation (see Annual). Then a line " +
           kTotalsCaption +
           " with the totals.\n"
           "Labour, author's and royalty payments are taxed one at a time: less 800 up to\n"
           "4,000, else 20 %; labour at 20/30/40 % (quick deductions 0/2,000/7,000),\n"
           "the others at 20 %, author's reduced by 30 %; up to 2018 the final tax, from\n"
           "2019 the prepayment (国家税务总局公告2018年第61号); with --agent (an insurance\n"
           "agent's or broker's commissions, from 2019, on 60 %, 财税〔2018〕164号) or\n"
           "--intern (a student's internship pay, from 2020-07-01, on 80 %, 公告2020年\n"
           "第13号) labour is withheld cumulatively per payer and year as wages are,\n"
           "months from its first payment. Wages: up to 2018 the rows\n"
           "paid in one calendar month are taxed together, whoever\n"
           "paid them; from 2019 each payer's wages of a year cumulatively (deduction\n"
           "and taxable amount are the year's so far), its months counted from January\n"
           "or from a hire row's month. Within a month or year rows are taken by payment\n"
           "date. A bonus is taxed once a year on its own rule, a second one as wages.\n"
           "Late fee: the payer's on tax withheld and remitted after the deadline; none\n"
           "on tax not withheld (国税函〔2004〕1199号: the payer owed it before 2001-05-01,\n"
           "the taxpayer from then; from 2019 the year's shortfall at the payer's last\n"
           "payment); --demand DATE, the day the tax office set for paying it, charges\n"
           "from the day after; --fee-from-deadline charges the taxpayer on the\n"
           "difference from the withholding deadline, as some tax offices did. Before\n"
           "2019 a month's shortfall is its tax due less its tax withheld, on its last\n"
           "row. --foreigner adds the foreigners' extra deduction (none from\n"
           "2018-10-01); --non-resident taxes from 2019 each month's wages from a payer\n"
           "less 5,000 on the monthly converted table, without cumulation (a\n"
           "non-resident's bonus, 财政部 税务总局公告2019年第35号, not confirmed here,\n"
           "fails its row), and before 2019 means --foreigner; --from-january counts a first wage's months "
           "from January\n"
           "(payments from 2020-07-01); from 2021 a payer that withheld on wages every\n"
           "month of the year before, at most 60,000, deducts 60,000 from January\n"
           "unless --no-low-income-rule; --bonus-combined adds a bonus from 2019 to the\n"
           "wages; --cap-fee keeps a late fee at most the tax it is charged on. A row\n"
           "that cannot be computed gives an empty line and a message.\n"
           "Readings where the sources are open: a payment of August 2011 is due on the\n"
           "15th of September; each late day is charged at the rate in force that day\n"
           "(the latefee command keeps the page's split, 2001-05-01 at the old rate);\n"
           "no cap on the fee unless --cap-fee; deadlines move for public holidays\n"
           "(实施细则 art. 109: a rest day to the next working day; a run of three or\n"
           "more rest days inside the period moves it by as many days, calendar days to\n"
           "2017, working days from 2018), by the State Council's holiday notices\n"
           "2004-2026, a deadline in another year not moved and said on standard error; a\n"
           "bonus paid before 2005 has no recorded rule and fails (国税发〔1996〕206号 not\n"
           "confirmed); bonuses from 2011-09 to 2018 take the table and deduction in\n"
           "force; a separate bonus from 2019 has no shortfall; two months' wages paid in\n"
           "one month share one deduction. `vesmira-calc rules` shows every figure with\n"
           "its document.\n"
           "\n"
           "Annual: the rows as history reads them; for each year from 2019 (or YEAR)\n"
           "labelled lines 项目, 金额, 依据: each kind's income, the income amount (wages\n"
           "100 %, labour and royalties 80 %, author's 56 %), 60,000, the special\n"
           "deductions (the rows' deductions field), taxable income, rate, quick\n"
           "deduction, annual tax, tax prepaid (the rows' withheld field) and 应补税额 or\n"
           "应退税额. A bonus the history taxes separately stays outside (separate), is\n"
           "added (combined), or best (the default) takes the lower total tax and says\n"
           "which. Then whether to reconcile: a payable may be skipped when the year's\n"
           "income, before the 20 % reductions and without a separate bonus, is at most\n"
           "120,000 or the payable at most 400 (2019-2027, 财政部 税务总局公告2019年第94号,\n"
           "2021年第42号, 2023年第32号), not when a payer failed to withhold as required\n"
           "(a payer's year shortfall, a payment's prepayment short); the window, 1 March\n"
           "to 30 June of the next year (a last day at rest moved to the next working\n"
           "day); with --settle the late fee on a payable not exempt from the day after.\n"
           "A line that gives no row, or a row that cannot be taxed, leaves nothing\n"
           "reconciled and exit status 1. --deduct claims a deduction at the year's\n"
           "figure (国发〔2018〕41号, 〔2022〕8号, 〔2023〕13号): children=N[@50],\n"
           "infants=N[@50] (from 2022), elderly=only or elderly=MONTHLY (a sibling's\n"
           "share, capped), loan[=50], rent=TIER (1, 2 or 3), education=MONTHS or\n"
           "education=certificate, illness=AMOUNT (above 15,000, at most 80,000),\n"
           "pension=AMOUNT (12,000 a year from 2022), health=AMOUNT (2,400),\n"
           "donation=AMOUNT (at most 30 % of taxable income); an item the year lacks\n"
           "leaves it unreconciled.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this help and exit\n"
           "  -V, --version  show the version and exit\n"
           "  --             ends the options, so that an expression may start with \"-\"\n"
           "\n"
           "Exit status: 0 on success, 1 when an expression or an input could not be\n"
           "computed or reading or writing failed (standard error says which), 2 on a\n"
           "usage error.\n"
           "\n"
           "Messages on standard error are in Chinese when the locale's messages are\n"
           "(the first of LC_ALL, LC_MESSAGES and LANG not empty starts with \"zh\"),\n"
           "in English otherwise.\n";
}

struct Command {
    std::string_view name;
    int (*run)(const Args&, Output&);
};

constexpr Command kCommands[] = {
    {"eval", evalCommand},         {"wage", wageCommand},       {"business", businessCommand},
    {"contract", contractCommand}, {"labour", labourCommand},   {"transfer", transferCommand},
    {"interest", interestCommand}, {"latefee", lateFeeCommand}, {"deposit", depositCommand},
    {"convert", convertCommand},   {"rules", rulesCommand},     {"history", historyCommand},
    {"gross", grossCommand},       {"annual", annualCommand},
};

int run(const Args& all, Output& output) {
    std::size_t next = 0;
    if (next < all.size() && all[next] == "--") {
        ++next;
    } else if (next < all.size() && all[next].starts_with('-')) {
        const std::string_view option = all[next];
        if (option == "-h" || option == "--help") {
            output.write(usageText());
            return 0;
        }
        if (option == "-V" || option == "--version") {
            output.write("vesmira-calc " VESMIRA_VERSION "\n");
            return 0;
        }
        if (!isUtf8(option)) return usageError(messageText(Message::UnknownOptionUnnamed));
        return usageError(messageText(Message::UnknownOption, {option}));
    }
    if (next == all.size()) return usageError(messageText(Message::MissingCommand));
    const std::string_view name = all[next++];
    if (next < all.size() && all[next] == "--") ++next;
    for (const Command& command : kCommands) {
        if (command.name == name) return command.run(Args(all.begin() + next, all.end()), output);
    }
    if (!isUtf8(name)) return usageError(messageText(Message::UnknownCommandUnnamed));
    return usageError(messageText(Message::UnknownCommand, {name}));
}

}  // namespace
}  // namespace vesmira::cli

int main(int argc, char** argv) {
    using namespace vesmira::cli;
    // Messages in Chinese where the locale's are, once for the whole run.
    vesmira::setMessageLanguage(vesmira::environmentLanguage());
    Output output(STDOUT_FILENO, STDERR_FILENO);
    try {
        const int status = run(Args(argv + 1, argv + argc), output);
        output.flush();
        return status;
    } catch (const Failure& failure) {
        // The results computed before the failure are still written.
        try {
            output.flush();
        } catch (const Failure& writing) {
            sayNow(writing.message);
        }
        sayNow(failure.message);
        return 1;
    }
}
