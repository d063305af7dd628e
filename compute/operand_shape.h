#pragma once

// ToNumber's reading of a text, in a form that joins: the shape of a text
// followed by another follows from the two shapes alone. The evaluator keeps
// its operands as pieces of text; the shape of a piece says what the piece
// does to ToNumber's verdict on any text it is part of, so whether an operand
// joined from pieces is a number is known without reading it again.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vesmira {

class OperandShape {
public:
    // The shape of the empty text.
    OperandShape() = default;

    // Reads one more character.
    void append(char c);

    // Would ToNumber accept the whole text?
    [[nodiscard]] bool accepted() const;

    [[nodiscard]] bool empty() const { return length_ == 0; }

    // The shape of a's text followed by b's.
    friend OperandShape join(const OperandShape& a, const OperandShape& b);

    friend bool operator==(const OperandShape&, const OperandShape&) = default;

    static constexpr std::size_t kStates = 10;

private:
    // A sign and the digits right after it, at the start of a text: what the
    // text adds to an exponent that it continues.
    struct DigitRun {
        bool sign = false;
        bool negative = false;
        bool open = true;  // nothing else yet, so the next text may add digits
        std::int32_t count = 0;
        std::int32_t value = 0;  // held at a cap from there on
        friend bool operator==(const DigitRun&, const DigitRun&) = default;
    };

    static bool none(const DigitRun& run) { return run.open && !run.sign && run.count == 0; }
    static void push(DigitRun& run, bool sign, char c);
    static DigitRun join(const DigitRun& a, const DigitRun& b);

    // From each state of ToNumber's reading, the state after the text.
    std::array<std::uint8_t, kStates> next_ = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::int32_t length_ = 0;
    // The mantissa: everything before the first exponent letter.
    std::int32_t digits_ = 0;
    std::int32_t leadingZeros_ = 0;  // digits before the first one that is not 0
    std::int32_t wholeDigits_ = 0;   // digits before the point
    bool point_ = false;
    bool letter_ = false;      // an exponent letter follows the mantissa
    std::string significant_;  // from the first digit that is not 0; at most as many as decide
    DigitRun exponent_;        // right after the exponent letter
    DigitRun lead_;            // at the start of the text
};

// The shape of a text, read character by character.
OperandShape shapeOf(std::string_view text);

}  // namespace vesmira
