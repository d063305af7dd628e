#pragma once

// What a calculate procedure does, as data. A page's rules function reads the
// texts of its boxes and returns the writes it makes, in the order it makes
// them, and where it stopped when a step failed. Whatever was written before
// the failing step stands: the page applies every write, then decides what
// the stop shows (the input error box, nothing, or a message of its own).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vesmira {

// Where a write goes: a box of the page (by its index in the page's box
// array) or the dates the date pages share.
enum class Target {
    Box,       // `index`: the box; `text`: its new text
    CalcDate,  // `index`: 0 or 1 of calcDates; `number`: the date as a day number
};

struct Write {
    Target target;
    int index = 0;
    std::string text;
    std::int64_t number = 0;

    bool operator==(const Write&) const = default;
};

// Why a calculation stopped early.
enum class StopReason {
    InputError,     // a text that is no number, or a figure beyond a double or the total's range
    ReversedDates,  // the second date lies before the first
};

struct Stop {
    int step;  // the step of the procedure that failed, counted from 1
    StopReason reason;

    bool operator==(const Stop&) const = default;
};

struct Calculation {
    std::vector<Write> writes;
    std::optional<Stop> stop;

    Calculation& box(int index, std::string text) {
        writes.push_back({Target::Box, index, std::move(text), 0});
        return *this;
    }
    Calculation& write(Target target, std::string text, std::int64_t number = 0, int index = 0) {
        writes.push_back({target, index, std::move(text), number});
        return *this;
    }
    Calculation& stopAt(int step, StopReason reason = StopReason::InputError) {
        stop = Stop{step, reason};
        return *this;
    }

    bool stopped() const { return stop.has_value(); }

    // The text last written to a box, if any.
    std::optional<std::string> boxText(int index) const {
        std::optional<std::string> text;
        for (const Write& w : writes)
            if (w.target == Target::Box && w.index == index) text = w.text;
        return text;
    }
};

}  // namespace vesmira
