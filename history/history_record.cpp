#include "history/history_record.h"

#include <algorithm>

#include "common/number.h"
#include "common/quoted.h"

namespace vesmira {

namespace {

bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

// "wage, 工资, bonus or 年终奖"
std::string kindSpellings() {
    std::vector<std::string_view> spellings;
    for (const IncomeKindSpelling& kind : kIncomeKinds) {
        spellings.push_back(kind.english);
        spellings.push_back(kind.chinese);
    }
    std::string text;
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        if (i > 0) text += i + 1 == spellings.size() ? " or " : ", ";
        text += spellings[i];
    }
    return text;
}

std::string fieldProblem(const std::vector<std::string>& fields, InputField field, std::string_view problem) {
    const auto index = static_cast<std::size_t>(field);
    std::string message(kInputFields[index].name);
    message += ' ' + quoted(fields[index]) + ' ';
    message += problem;
    return message;
}

// A sum of money that may not be negative, from `field`.
std::optional<Fen> readMoney(const std::vector<std::string>& fields, InputField field, RowReading& reading) {
    const std::optional<double> number = ToNumber(fields[static_cast<std::size_t>(field)]);
    std::optional<Fen> fen;
    std::string_view problem;
    if (!number)
        problem = "is not a number";
    else if (*number < 0)
        problem = "is negative";
    else if (!(fen = fenFromNumber(*number)))
        problem = "is beyond 9999999999999.99";
    if (!fen) {
        reading.problem = fieldProblem(fields, field, problem);
        reading.field = field;
    }
    return fen;
}

}  // namespace

std::optional<IncomeKind> readIncomeKind(std::string_view text) {
    for (const IncomeKindSpelling& kind : kIncomeKinds)
        if (text == kind.chinese || equalsIgnoringCase(text, kind.english)) return kind.kind;
    return std::nullopt;
}

RowReading readHistoryRow(const std::vector<std::string>& fields) {
    RowReading reading;
    if (fields.size() < kRequiredFields - 1 || fields.size() > kInputFields.size()) {
        reading.problem = fields.size() < kRequiredFields - 1
                              ? "a row needs a payment date, a kind and an amount"
                              : "more than " + std::to_string(kInputFields.size()) + " fields";
        return reading;
    }
    const std::optional<CalendarDate> paid = readIsoDate(fields[0]);
    if (!paid || *paid < kEarliestPayment) {
        reading.problem =
            fieldProblem(fields, InputField::Paid,
                         !paid ? "is not a calendar date written yyyy-mm-dd"
                               : "is before " + isoDateText(kEarliestPayment) + ", where the rules begin");
        reading.field = InputField::Paid;
        return reading;
    }
    const std::optional<IncomeKind> kind = readIncomeKind(fields[1]);
    if (!kind) {
        reading.problem = fieldProblem(fields, InputField::Kind, "is not " + kindSpellings());
        reading.field = InputField::Kind;
        return reading;
    }
    HistoryRow row{*paid, *kind};
    row.kindText = fields[1];
    const bool hire = *kind == IncomeKind::Hire;
    if (fields.size() < kRequiredFields && !hire) {
        reading.problem = "a row needs a payment date, a kind and an amount";
        return reading;
    }
    for (std::size_t i = static_cast<std::size_t>(InputField::Amount); i < fields.size(); ++i) {
        const auto field = static_cast<InputField>(i);
        if (field == InputField::Payer) {
            row.payer = fields[i];
            continue;
        }
        if (fields[i].empty() && (field != InputField::Amount || hire)) continue;
        if (field == InputField::Remitted) {
            if (std::ranges::find(kUnpaidSpellings, fields[i]) != std::end(kUnpaidSpellings)) {
                row.unpaid = true;
            } else if (!(row.remitted = readIsoDate(fields[i]))) {
                reading.problem =
                    fieldProblem(fields, field, "is not a calendar date written yyyy-mm-dd or 未缴");
                reading.field = field;
                return reading;
            }
            continue;
        }
        const auto money = readMoney(fields, field, reading);
        if (!money) return reading;
        if (field == InputField::Amount) row.amount = *money;
        if (field == InputField::Deductions) row.deductions = *money;
        if (field == InputField::Withheld) row.withheld = *money;
        if (field == InputField::Basic) row.basic = *money;
    }
    reading.row = std::move(row);
    return reading;
}

}  // namespace vesmira
