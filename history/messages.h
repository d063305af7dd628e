#pragma once

// What the history says of a line, a row or an input it cannot take, and its
// notes: each message once, in English and in Chinese. The Chinese names a
// field by its column caption, quotes the value “so” and says after "：" what
// to write instead. The language is set once when a program starts (the
// window always Chinese, vesmira-calc by the locale) and every message the
// core gives after that is in it.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace vesmira {

enum class Language : std::uint8_t { English, Chinese };

enum class Message : std::uint8_t {
    // Reading a line: quotes and encodings.
    FieldByNumber,
    QuoteNotClosed,
    TextAfterQuote,
    QuoteInsideField,
    NotUtf8AsBefore,
    NotGbkAsBefore,
    NeitherUtf8NorGbk,
    // Reading a row: its fields. {1} the field's name, {2} its value, {3} its caption.
    RowNeedsFields,
    MoreFields,
    NotADate,
    BeforeRules,
    NotAKind,
    NotARemittedDate,
    NotANumber,
    NegativeAmount,
    AmountTooLarge,
    // Taxing a row.
    BasicDeductionDiffers,
    NonResidentPayment,
    NonResidentBonus,
    NoDeadline,
    NoLateFeeRate,
    NoWageRule,
    NoBonusRule,
    // Notes on a row or a line.
    SeveralPayers,
    DeadlineNotMoved,
    ReadAsHeader,
    // The annual reconciliation and its claims.
    RowOnDate,
    NotADeductionOfYear,
    CannotReconcile,
    DeductProblem,
    DeductNeedsLoan,
    DeductNeedsChildren,
    DeductNeedsElderly,
    DeductNeedsTier,
    DeductNeedsEducation,
    DeductNeedsMoney,
    DeductUnknownItem,
    // The gross from take-home pay.
    NegativeNetOrDeductions,
    NetNotMoney,
    // Inputs, outputs and usage of vesmira-calc.
    LinePrefix,
    StandardInput,
    CannotOpen,
    CannotRead,
    LineTooLong,
    NotValidUtf8,
    NotEnoughMemory,
    CannotWrite,
    NothingWritten,
    UnknownCommandOption,
    UnknownOption,
    UnknownOptionUnnamed,
    MissingCommand,
    UnknownCommand,
    UnknownCommandUnnamed,
    Takes,
    TooManyFields,
    ExpectedFields,
    NeedsDate,
    NeedsYear,
    NeedsBonusChoice,
    NeedsKind,
    NeedsDeduction,
    NotValue,
    KindExcludes,
    TryHelp,
};

// A message's texts. In them {1} to {9} stand for the arguments and {q1} to
// {q9} for an argument quoted as the language quotes a field ('text', “文字”).
struct MessageTexts {
    Message id;
    std::string_view english;
    std::string_view chinese;
};

// Every message, in the order of Message.
std::span<const MessageTexts> messageTable();

// The language messages are given in from now on; English until set.
void setMessageLanguage(Language language);
Language messageLanguage();

// The language of the locale's messages as POSIX picks it: LC_ALL, else
// LC_MESSAGES, else LANG, the first that is set and not empty; Chinese when
// it starts with "zh". Null stands for a variable not set.
Language localeLanguage(const char* all, const char* messages, const char* lang);
// The same from the environment.
Language environmentLanguage();

// Message `id` with its arguments, in the language set or in `language`.
std::string messageText(Message id, std::initializer_list<std::string_view> args = {});
std::string messageText(Language language, Message id, std::initializer_list<std::string_view> args = {});

// A field quoted as the language set quotes it in a message.
std::string quotedField(std::string_view field);

// How a message names input line `number` (from 1): "line N: ", "第 N 行：".
std::string linePrefix(std::size_t number);

}  // namespace vesmira
