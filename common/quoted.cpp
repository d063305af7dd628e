#include "common/quoted.h"

namespace vesmira {

namespace {

constexpr std::size_t kQuotedCharacters = 80;

}  // namespace

std::string quoted(std::string_view field) { return quoted(field, "'", "'"); }

std::string quoted(std::string_view field, std::string_view open, std::string_view close) {
    std::string text(open);
    std::size_t characters = 0;
    std::size_t i = 0;
    for (; i < field.size(); ++i) {
        const auto byte = static_cast<unsigned char>(field[i]);
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((byte & 0xC0) != 0x80 && characters++ == kQuotedCharacters) break;
        if (byte < 0x20 || byte == 0x7F) {
            constexpr char kHex[] = "0123456789abcdef";
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
        } else {
            text += field[i];
        }
    }
    text += close;
    if (i < field.size()) text += "...";
    return text;
}

}  // namespace vesmira
