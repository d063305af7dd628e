#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesmira {

// A formula list as one UTF-8 text and where each item lies in it. A list of
// a hundred thousand lines is then one string and two numbers a line, read in
// one pass at start-up, rather than a string a line.
struct FormulaListText {
    struct Item {
        std::int32_t from;
        std::int32_t length;
    };

    std::string utf8;
    std::vector<Item> items;

    std::string_view item(std::size_t i) const {
        return std::string_view(utf8).substr(static_cast<std::size_t>(items[i].from),
                                             static_cast<std::size_t>(items[i].length));
    }
};

// Finds the items of `list.utf8`, in text order: a line ends at CR, CR LF or
// LF; blanks (U+0020 only) around a line are removed; a line left empty is
// skipped; a leading byte order mark is no part of the first line. False,
// with no items, when the text is not well-formed UTF-8 (overlong forms,
// surrogates and code points beyond U+10FFFF are not). A text beyond 2 GiB is
// cut there.
[[nodiscard]] bool findFormulaItems(FormulaListText& list);

}  // namespace vesmira
