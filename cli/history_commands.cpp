#include "cli/history_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/failure.h"
#include "cli/line_input.h"
#include "cli/messages.h"
#include "cli/output.h"
#include "cli/row_runner.h"
#include "common/dates.h"
#include "common/number.h"
#include "common/utf8.h"
#include "history/annual.h"
#include "history/dated_rules.h"
#include "history/gross_pay.h"
#include "history/history_columns.h"
#include "history/history_reader.h"
#include "history/messages.h"
#include "history/wage_history.h"

namespace vesmira::cli {

namespace {

constexpr std::string_view kRulesSynopsis = "[--date DATE]";
constexpr std::string_view kHistorySynopsis =
    "[--foreigner] [--settle DATE] [--demand DATE] [--from-january] [--bonus-combined] [--cap-fee] "
    "[--fee-from-deadline] [--no-low-income-rule] [--non-resident] [--agent] [--intern] [--csv] [FILE]";
constexpr std::string_view kAnnualSynopsis =
    "[--year YEAR] [--bonus separate|combined|best] [--deduct ITEM=VALUE]... [--settle DATE] [--foreigner] "
    "[--from-january] [--no-low-income-rule] [--csv] [FILE]";
constexpr std::string_view kGrossSynopsis =
    "NET --date DATE [--foreigner] [--deduction X] [--bonus] [--kind labour|author|royalty]";

// The options before, between and after a command's operands: "--name",
// "--name VALUE" or "--name=VALUE"; "--" ends them.
class OptionReader {
public:
    OptionReader(std::string_view command, const Args& args) : command_(command), args_(args) {}

    // The next option's name, or empty when the next argument is an operand
    // (then in `operand`) or none is left (`done`).
    bool next() {
        value_.reset();
        while (next_ < args_.size()) {
            const std::string_view arg = args_[next_++];
            if (!optionsEnded_ && arg == "--") {
                optionsEnded_ = true;
                continue;
            }
            if (optionsEnded_ || !arg.starts_with("--")) {
                operands_.push_back(arg);
                continue;
            }
            const std::size_t equals = arg.find('=');
            name_ = arg.substr(0, equals);
            if (equals != std::string_view::npos) value_ = arg.substr(equals + 1);
            return true;
        }
        return false;
    }

    std::string_view name() const { return name_; }

    // The option's value; empty when it has none.
    std::optional<std::string_view> value() {
        if (value_) return value_;
        if (next_ == args_.size()) return std::nullopt;
        return args_[next_++];
    }

    // A usage error for the option just read.
    int unknown() const { return usageError(messageText(Message::UnknownCommandOption, {command_, name_})); }

    const Args& operands() const { return operands_; }

private:
    std::string_view command_;
    const Args& args_;
    std::size_t next_ = 0;
    bool optionsEnded_ = false;
    std::string_view name_;
    std::optional<std::string_view> value_;
    Args operands_;
};

// A usage error: what an option needs, and the value it had instead.
int needs(std::string message, std::optional<std::string_view> value) {
    if (value) message += messageText(Message::NotValue, {*value});
    return usageError(message);
}

// A date option's value; empty, after a usage error, when it is none.
std::optional<CalendarDate> dateOption(OptionReader& options, int& status) {
    const std::optional<std::string_view> text = options.value();
    std::optional<CalendarDate> date;
    if (text) date = readIsoDate(*text);
    if (!date) status = needs(messageText(Message::NeedsDate, {options.name()}), text);
    return date;
}

// The input of history: a file, or standard input.
class InputFile {
public:
    explicit InputFile(std::optional<std::string_view> path) {
        if (!path) return;
        // Blocking, as cat opens: a FIFO is read once a writer has opened it,
        // never taken for empty input because the writer starts late.
        do fd_ = ::open(std::string(*path).c_str(), O_RDONLY | O_CLOEXEC);
        while (fd_ < 0 && errno == EINTR);
        name_ = quotedField(*path);
        if (fd_ < 0) throw Failure{messageText(Message::CannotOpen, {name_, errorText(errno)})};
    }
    ~InputFile() {
        if (fd_ != STDIN_FILENO) ::close(fd_);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    int fd() const { return fd_; }
    const std::string& name() const { return name_; }

private:
    int fd_ = STDIN_FILENO;
    std::string name_ = messageText(Message::StandardInput);
};

Row rulesOn(const Args& inputs) {
    const std::optional<CalendarDate> date = readIsoDate(inputs[0]);
    if (!date)
        return {std::nullopt, "date " + quoted(inputs[0]) + " is not a calendar date written yyyy-mm-dd"};
    std::string lines;
    for (const std::string& line : ruleLines(*date)) {
        if (!lines.empty()) lines += '\n';
        lines += line;
    }
    if (lines.empty()) return {std::nullopt, "no rule is recorded for " + isoDateText(*date)};
    return {std::move(lines), {}};
}

// A row kept for taxing, with its line and the lines before it since the
// row before that gave no row (each an empty output line).
struct KeptLine {
    std::size_t number;
    std::size_t unreadBefore;
};

}  // namespace

int rulesCommand(const Args& args, Output& output) {
    checkArguments(args);
    OptionReader options("rules", args);
    std::optional<std::string_view> date;
    while (options.next()) {
        if (options.name() != "--date") return options.unknown();
        date = options.value();
        if (!date) return usageError(messageText(Message::NeedsDate, {"--date"}));
    }
    if (!options.operands().empty())
        return usageError(messageText(Message::Takes, {"rules", kRulesSynopsis}));
    if (date) {
        const RowCommand command{.name = "rules",
                                 .synopsis = kRulesSynopsis,
                                 .fewestArguments = 1,
                                 .fewestFields = 1,
                                 .most = 1,
                                 .compute = rulesOn};
        return runRowCommand(command, Args{*date}, output);
    }
    for (const std::string& line : ruleLines()) output.writeLine(line);
    return 0;
}

namespace {

// The rows of a history input, each kept with its line number; a line that
// gives no row is said at once and only counted.
struct RowsRead {
    std::vector<HistoryRow> rows;
    std::vector<KeptLine> kept;
    std::size_t unreadAtEnd = 0;  // lines after the last row kept that gave none
    bool allRead = true;
};

RowsRead readRows(std::optional<std::string_view> path, FieldSeparator separator, Output& output) {
    InputFile file(path);
    LineInput input(file.fd(), output, LineInput::Bytes::Any, file.name());
    RowsRead read;
    std::size_t unread = 0;  // since the last row kept
    HistoryReader reader(separator, HeaderLine::Detect, [&](InputLine& line) {
        std::string problem = std::move(line.problem);
        if (line.status == InputLine::Status::Row) problem = rowProblem(*line.row);
        if (line.status == InputLine::Status::Header)
            sayNow(linePrefix(line.number) + messageText(Message::ReadAsHeader, {line.fields[0]}));
        if (line.status == InputLine::Status::Blank || line.status == InputLine::Status::Header) return;
        if (!problem.empty()) {
            ++unread;
            read.allRead = false;
            sayNow(linePrefix(line.number) + problem);
            return;
        }
        read.rows.push_back(std::move(*line.row));
        read.kept.push_back({line.number, std::exchange(unread, 0)});
    });
    try {
        for (std::string_view line; input.next(line);) reader.line(line);
        reader.finish();
    } catch (const std::bad_alloc&) {
        throw Failure{messageText(Message::NotEnoughMemory, {file.name(), std::to_string(read.rows.size())})};
    }
    read.unreadAtEnd = unread;
    return read;
}

// The options history and annual share: the switches, --settle, --demand
// and --csv. Returns true when `options` names one of them; `status` is set
// on a bad value.
bool historyOption(OptionReader& options, HistoryOptions& settings, FieldSeparator& separator, int& status) {
    const std::string_view name = options.name();
    const auto flag = std::ranges::find(kHistorySwitches, name, &HistorySwitch::flag);
    if (flag != std::end(kHistorySwitches)) {
        settings.*(flag->option) = true;
    } else if (name == "--settle" || name == "--demand") {
        std::optional<CalendarDate>& date = name == "--settle" ? settings.settle : settings.demand;
        date = dateOption(options, status);
    } else if (name == "--csv") {
        separator = FieldSeparator::Comma;
    } else {
        return false;
    }
    return true;
}

}  // namespace

int historyCommand(const Args& args, Output& output) {
    checkArguments(args);
    HistoryOptions settings;
    FieldSeparator separator = FieldSeparator::Tab;
    OptionReader options("history", args);
    while (options.next()) {
        int status = 0;
        if (!historyOption(options, settings, separator, status)) return options.unknown();
        if (status != 0) return status;
    }
    if (options.operands().size() > 1)
        return usageError(messageText(Message::Takes, {"history", kHistorySynopsis}));
    const std::optional<std::string_view> path =
        options.operands().empty() ? std::nullopt : std::optional(options.operands()[0]);

    // Every row is read before any is taxed: the rows of a month or a year
    // are taken in payment-date order, whatever order they come in.
    const RowsRead read = readRows(path, separator, output);
    const std::vector<HistoryRow>& rows = read.rows;
    const std::vector<KeptLine>& kept = read.kept;
    const HistoryOutcome outcome = wageHistory(rows, settings);
    const std::vector<HistoryResult>& results = outcome.rows;
    // The year lines, by the row they follow: a row is the last of one payer's year at most;
    // the taxpayer's reconciliation after the year's last year line.
    std::vector<const PayerYear*> yearAfter(rows.size(), nullptr);
    for (const PayerYear& year : outcome.years) yearAfter[year.lastRow] = &year;
    const std::vector<Reconciliation> reconciliations = reconcile(rows, settings, BonusChoice::Best);
    std::vector<const Reconciliation*> reconciliationAfter(rows.size(), nullptr);
    for (const Reconciliation& reconciliation : reconciliations) {
        if (!reconciliation.problem.empty()) continue;
        const auto last =
            std::find_if(outcome.years.rbegin(), outcome.years.rend(),
                         [&](const PayerYear& year) { return year.year == reconciliation.year; });
        if (last != outcome.years.rend()) reconciliationAfter[last->lastRow] = &reconciliation;
    }

    const bool settled = settings.settle.has_value();
    HistoryTotals totals;
    bool allComputed = read.allRead;
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t k = 0; k < kept[i].unreadBefore; ++k) output.put('\n');
        if (!results[i].figures) {
            allComputed = false;
            output.put('\n');
            say(linePrefix(kept[i].number) + results[i].problem, output);
        } else {
            text.clear();
            appendHistoryLine(text, rows[i], *results[i].figures, settled);
            output.writeLine(text);
            if (results[i].figures->severalPayers)
                say(linePrefix(kept[i].number) + messageText(Message::SeveralPayers), output);
            if (results[i].figures->deadlineUnmoved)
                say(linePrefix(kept[i].number) +
                        messageText(Message::DeadlineNotMoved, {isoDateText(results[i].figures->deadline)}),
                    output);
            totals.add(*results[i].figures);
        }
        if (yearAfter[i]) output.writeLine(yearLine(*yearAfter[i]));
        if (reconciliationAfter[i]) output.writeLine(reconciliationLine(*reconciliationAfter[i], settled));
    }
    for (std::size_t k = 0; k < read.unreadAtEnd; ++k) output.put('\n');
    output.writeLine(totalsLine(totals, settled));
    return allComputed ? 0 : 1;
}

int annualCommand(const Args& args, Output& output) {
    checkArguments(args);
    HistoryOptions settings;
    FieldSeparator separator = FieldSeparator::Tab;
    BonusChoice bonus = BonusChoice::Best;
    std::optional<int> year;
    std::vector<DeductionClaim> claims;
    OptionReader options("annual", args);
    while (options.next()) {
        int status = 0;
        if (historyOption(options, settings, separator, status)) {
            if (status != 0) return status;
            continue;
        }
        const std::string_view name = options.name();
        const std::optional<std::string_view> value = options.value();
        if (name == "--year") {
            const std::optional<CalendarDate> first =
                value && value->size() == 4 ? readIsoDate(std::string(*value) + "-01-01") : std::nullopt;
            if (!first) return needs(messageText(Message::NeedsYear), value);
            year = first->year;
        } else if (name == "--deduct") {
            ClaimReading reading = readDeductionClaim(value.value_or(""));
            if (!reading.claim) return usageError(reading.problem);
            claims.push_back(*reading.claim);
        } else if (name == "--bonus") {
            if (value == "separate")
                bonus = BonusChoice::Separate;
            else if (value == "combined")
                bonus = BonusChoice::Combined;
            else if (value == "best")
                bonus = BonusChoice::Best;
            else
                return needs(messageText(Message::NeedsBonusChoice), value);
        } else {
            return options.unknown();
        }
    }
    if (options.operands().size() > 1)
        return usageError(messageText(Message::Takes, {"annual", kAnnualSynopsis}));
    const std::optional<std::string_view> path =
        options.operands().empty() ? std::nullopt : std::optional(options.operands()[0]);
    const RowsRead read = readRows(path, separator, output);
    // Nothing is guessed: a line that gave no row leaves the years unreconciled.
    if (!read.allRead) return 1;
    bool allReconciled = true;
    bool first = true;
    for (const Reconciliation& reconciliation : reconcile(read.rows, settings, bonus, year, claims)) {
        if (!reconciliation.problem.empty()) {
            allReconciled = false;
            say(messageText(Message::CannotReconcile,
                            {std::to_string(reconciliation.year), reconciliation.problem}),
                output);
            continue;
        }
        if (!std::exchange(first, false)) output.put('\n');
        std::string text = reconciliationText(reconciliation);
        text.pop_back();
        output.writeLine(text);
    }
    return allReconciled ? 0 : 1;
}

int grossCommand(const Args& args, Output& output) {
    checkArguments(args);
    GrossQuery query;
    std::optional<CalendarDate> date;
    OptionReader options("gross", args);
    while (options.next()) {
        const std::string_view name = options.name();
        if (name == "--date") {
            int status = 0;
            date = dateOption(options, status);
            if (!date) return status;
        } else if (name == "--foreigner") {
            query.foreigner = true;
        } else if (name == "--bonus") {
            query.bonus = true;
        } else if (name == "--kind") {
            const std::optional<std::string_view> text = options.value();
            const std::optional<IncomeKind> kind = text ? readIncomeKind(*text) : std::nullopt;
            if (!kind || !isPaymentKind(*kind)) return needs(messageText(Message::NeedsKind), text);
            query.payment = kind;
        } else if (name == "--deduction") {
            const std::optional<std::string_view> text = options.value();
            const std::optional<double> number = text ? ToNumber(*text) : std::nullopt;
            const std::optional<Fen> fen = number && *number >= 0 ? fenFromNumber(*number) : std::nullopt;
            if (!fen) return needs(messageText(Message::NeedsDeduction), text);
            query.deductions = *fen;
        } else {
            return options.unknown();
        }
    }
    if (!date) return usageError(messageText(Message::Takes, {"gross", kGrossSynopsis}));
    if (query.payment && (query.bonus || query.foreigner || query.deductions > 0))
        return usageError(messageText(Message::KindExcludes));
    query.date = *date;
    const RowCommand command{
        .name = "gross",
        .synopsis = kGrossSynopsis,
        .fewestArguments = 1,
        .fewestFields = 1,
        .most = 1,
        .compute =
            [query](const Args& inputs) mutable {
                const std::optional<double> number = ToNumber(inputs[0]);
                const std::optional<Fen> net = number ? fenFromNumber(*number) : std::nullopt;
                if (!net) return Row{std::nullopt, messageText(Message::NetNotMoney, {inputs[0]})};
                query.net = *net;
                const GrossResult result = grossPay(query);
                if (!result.pay) return Row{std::nullopt, result.problem};
                return Row{moneyText(result.pay->gross) + '\t' + moneyText(result.pay->tax) + '\t' +
                               moneyText(result.pay->takeHome),
                           {}};
            },
    };
    return runRowCommand(command, options.operands(), output);
}

}  // namespace vesmira::cli
