#include "history/history_record.h"

#include <algorithm>

#include "common/number.h"
#include "history/messages.h"
#include "pages/income/wage_rules.h"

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

// "工资、年终奖、入职", as the window's kind editor offers them.
std::string chineseKinds() {
    std::string text;
    for (const IncomeKindSpelling& kind : kIncomeKinds) {
        if (!text.empty()) text += "、";
        text += kind.chinese;
    }
    return text;
}

// What to write for a date that does not read: the date before a time of day
// other than midnight (2010/1/31 12:00:00), else its shape.
std::string dateToWrite(std::string_view text) {
    const std::optional<PaymentDate> date = readPaymentDate(plainField(text.substr(0, text.find(' '))));
    return date && !date->monthOnly ? isoDateText(date->date) : "yyyy-mm-dd";
}

// The message on a field: its name, its value as typed and its caption, then
// what the message adds.
std::string fieldProblem(const std::vector<std::string>& fields, InputField field, Message message,
                         std::string_view fourth = {}, std::string_view fifth = {}) {
    const auto index = static_cast<std::size_t>(field);
    return messageText(message,
                       {kInputFields[index].name, fields[index], kInputFields[index].caption, fourth, fifth});
}

// A sum of money that may not be negative, from `field`.
std::optional<Fen> readMoney(const std::vector<std::string>& fields, const std::vector<std::string>& typed,
                             InputField field, RowReading& reading) {
    const std::optional<double> number = readAmount(fields[static_cast<std::size_t>(field)]);
    std::optional<Fen> fen;
    Message problem = Message::NotANumber;
    if (number && *number < 0)
        problem = Message::NegativeAmount;
    else if (number && !(fen = fenFromNumber(*number)))
        problem = Message::AmountTooLarge;
    if (!fen) {
        reading.problem = fieldProblem(typed, field, problem);
        reading.field = field;
    }
    return fen;
}

}  // namespace

std::optional<IncomeKind> readIncomeKind(std::string_view text) {
    for (const IncomeKindSpelling& kind : kIncomeKinds)
        if (text == kind.chinese || equalsIgnoringCase(text, kind.english)) return kind.kind;
    // A bracketed 收入 as the tax app writes it: 全年一次性奖金(收入).
    for (std::string_view suffix : {"(收入)", "（收入）"}) {
        if (!text.ends_with(suffix)) continue;
        text.remove_suffix(suffix.size());
        break;
    }
    for (const IncomeKindAlias& alias : kIncomeKindAliases)
        if (text == alias.text) return alias.kind;
    return std::nullopt;
}

std::string plainField(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(field[i + k]); };
        const std::size_t left = field.size() - i;
        // U+FF01 to U+FF5E, the full-width forms of ! to ~: EF BC 81 to EF BD 9E.
        if (left >= 3 && byte(0) == 0xEF && (byte(1) == 0xBC || byte(1) == 0xBD) && byte(2) >= 0x80 &&
            byte(2) <= 0xBF) {
            const int code = ((byte(1) & 0x3F) << 6 | (byte(2) & 0x3F)) + 0xF000;  // the low bits of U+FFxx
            if (code >= 0xFF01 && code <= 0xFF5E) {
                text += static_cast<char>(code - 0xFF01 + '!');
                i += 2;
                continue;
            }
        }
        // U+3000, the ideographic space, and U+00A0, the no-break space.
        if (left >= 3 && byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) {
            text += ' ';
            i += 2;
            continue;
        }
        if (left >= 2 && byte(0) == 0xC2 && byte(1) == 0xA0) {
            text += ' ';
            i += 1;
            continue;
        }
        text += field[i];
    }
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<PaymentDate> readPaymentDate(std::string_view text) {
    // A time of midnight after the date, as spreadsheets add it.
    for (std::string_view midnight : {" 0:00:00", " 00:00:00", " 0:00", " 00:00"}) {
        if (!text.ends_with(midnight)) continue;
        text.remove_suffix(midnight.size());
        break;
    }
    std::vector<int> parts;
    std::vector<std::size_t> widths;
    std::string separators;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] >= '0' && text[i] <= '9') {
            int value = 0;
            std::size_t width = 0;
            for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && width < 9; ++i, ++width)
                value = value * 10 + (text[i] - '0');
            parts.push_back(value);
            widths.push_back(width);
            continue;
        }
        bool found = false;
        for (std::string_view separator : {"-", "/", ".", "年", "月", "日"}) {
            if (!text.substr(i).starts_with(separator)) continue;
            separators += separator;
            i += separator.size();
            found = true;
            break;
        }
        if (!found) return std::nullopt;
    }
    if (parts.empty()) return std::nullopt;
    // Eight or six digits together: yyyymmdd, yyyymm.
    if (separators.empty() && parts.size() == 1 && (widths[0] == 8 || widths[0] == 6)) {
        const int whole = parts[0];
        parts = widths[0] == 8 ? std::vector{whole / 10000, whole / 100 % 100, whole % 100}
                               : std::vector{whole / 100, whole % 100};
        widths = widths[0] == 8 ? std::vector<std::size_t>{4, 2, 2} : std::vector<std::size_t>{4, 2};
    } else if (separators == "年月日" || separators == "年月") {
        // 2010年1月31日, 2019年1月
        if (parts.size() != (separators == "年月日" ? 3u : 2u)) return std::nullopt;
    } else if (separators.size() != parts.size() - 1 || parts.size() < 2 ||
               (parts.size() == 3 && separators[0] != separators[1]) ||
               separators.find_first_not_of("-/.") != std::string::npos) {
        return std::nullopt;
    }
    if (parts.size() < 2 || parts.size() > 3 || widths[0] != 4 || widths[1] > 2 ||
        (parts.size() == 3 && widths[2] > 2))
        return std::nullopt;
    const PaymentDate date{{parts[0], parts[1], parts.size() == 3 ? parts[2] : 1}, parts.size() == 2};
    if (!dayNumber(date.date)) return std::nullopt;
    return date;
}

std::optional<double> readAmount(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // ¥ (U+00A5) and ￥ (U+FFE5) and thousands separators are dropped.
        if (field.substr(i).starts_with("\xC2\xA5")) {
            ++i;
        } else if (field.substr(i).starts_with("\xEF\xBF\xA5")) {
            i += 2;
        } else if (field[i] != ',') {
            text += field[i];
        }
    }
    if (text == "-") return 0.0;
    return ToNumber(enteredAmount(text));
}

RowReading readHistoryRow(const std::vector<std::string>& typed) {
    std::vector<std::string> fields;
    fields.reserve(typed.size());
    for (const std::string& field : typed) fields.push_back(plainField(field));
    RowReading reading;
    if (fields.size() < kRequiredFields - 1 || fields.size() > kInputFields.size()) {
        reading.problem = fields.size() < kRequiredFields - 1
                              ? messageText(Message::RowNeedsFields)
                              : messageText(Message::MoreFields, {std::to_string(kInputFields.size())});
        return reading;
    }
    const std::optional<PaymentDate> paid = readPaymentDate(fields[0]);
    if (!paid || paid->date < kEarliestPayment) {
        reading.problem =
            !paid
                ? fieldProblem(typed, InputField::Paid, Message::NotADate, dateToWrite(fields[0]))
                : fieldProblem(typed, InputField::Paid, Message::BeforeRules, isoDateText(kEarliestPayment));
        reading.field = InputField::Paid;
        return reading;
    }
    const std::optional<IncomeKind> kind = readIncomeKind(fields[1]);
    if (!kind) {
        reading.problem =
            fieldProblem(typed, InputField::Kind, Message::NotAKind, kindSpellings(), chineseKinds());
        reading.field = InputField::Kind;
        return reading;
    }
    HistoryRow row{paid->date, *kind};
    row.monthOnly = paid->monthOnly;
    row.kindText = fields[1];
    const bool hire = *kind == IncomeKind::Hire;
    if (fields.size() < kRequiredFields && !hire) {
        reading.problem = messageText(Message::RowNeedsFields);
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
            } else if (const auto remitted = readPaymentDate(fields[i]); remitted && !remitted->monthOnly) {
                row.remitted = remitted->date;
            } else {
                reading.problem =
                    fieldProblem(typed, field, Message::NotARemittedDate, dateToWrite(fields[i]));
                reading.field = field;
                return reading;
            }
            continue;
        }
        const auto money = readMoney(fields, typed, field, reading);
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
