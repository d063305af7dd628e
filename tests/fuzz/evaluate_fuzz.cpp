// Any bytes through the evaluator, under the sanitizers; texts up to a couple
// of kilobytes also through the rescanning form, which must give the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "compute/evaluate.h"
#include "tests/evaluate_reference.h"

namespace {

// The rescanning form is quadratic; beyond this it would slow the search.
constexpr std::size_t kCompareUpTo = 2048;

void show(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s (%zu bytes): \"%.*s\"\n", what, text.size(), static_cast<int>(text.size()),
                 text.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string result = vesmira::Evaluate(text);
    if (size <= kCompareUpTo) {
        const std::string expected = vesmira::EvaluateReference(text);
        if (result != expected) {
            show("input", text);
            show("Evaluate", result);
            show("rescanning form", expected);
            std::abort();
        }
    }
    return 0;
}
