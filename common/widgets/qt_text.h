#pragma once

#include <QString>
#include <string_view>

namespace vesmira {

// A UTF-8 text of the core as Qt holds it.
inline QString qtText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace vesmira
