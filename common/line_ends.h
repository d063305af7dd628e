#pragma once

// Multi-line texts are kept with CR LF, as the clipboard takes them; views
// and standard output end lines with LF alone.

#include <string>
#include <string_view>

namespace vesmira {

inline std::string withLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text.compare(i, 2, "\r\n") != 0) out += text[i];
    return out;
}

}  // namespace vesmira
