#pragma once

#include <string>

namespace vesmira {

// A text as failure messages show it: control and non-ASCII bytes as \xNN,
// long texts cut after 300 characters with their length.
inline std::string visible(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out.size() > 300 ? out.substr(0, 300) + "...(" + std::to_string(text.size()) + " bytes)" : out;
}

}  // namespace vesmira
