/*
 * Rewrites typed text in two passes and appends "#": a minus that is not first and not after + - *
 * / gets a "+" before it, then each "--" pair is dropped, so "3--4" becomes "3+--4", then "3+4#".
 */
#include "compute/prepare.h"

namespace vesmira {

namespace {

bool isArithmetic(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

}  // namespace

std::string prepareExpression(std::string_view t) {
    std::string signed_;
    signed_.reserve(t.size() + t.size() / 2 + 1);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '-' && i > 0 && !isArithmetic(t[i - 1])) signed_ += '+';
        signed_ += t[i];
    }
    std::string out;
    out.reserve(signed_.size() + 1);
    for (std::size_t i = 0; i < signed_.size(); ++i) {
        if (signed_[i] == '-' && i + 1 < signed_.size() && signed_[i + 1] == '-') {
            ++i;
            continue;
        }
        out += signed_[i];
    }
    out += '#';
    return out;
}

}  // namespace vesmira
