// ValNum and ToNumber on any bytes, with the agreements the evaluator relies
// on: where ToNumber accepts a text without group commas, ValNum reads the
// same value; and a value written by OperandText without an exponent "+" is
// accepted by ToNumber and read back unchanged by ValNum.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "common/number.h"
#include "compute/evaluate.h"

namespace {

void fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s for \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> lenient = vesmira::ValNum(text);
    const std::optional<double> strict = vesmira::ToNumber(text);
    if (strict && text.find(',') == std::string_view::npos && (!lenient || *lenient != *strict))
        fail("ValNum differs from ToNumber", text);
    if (lenient) {
        const std::string written = vesmira::OperandText(*lenient);
        if (written.find('+') == std::string::npos) {
            const std::optional<double> back = vesmira::ToNumber(written);
            const std::optional<double> read = vesmira::ValNum(written);
            if (!back || !read || *back != *read) fail("OperandText not read back", written);
        }
    }
    return 0;
}
