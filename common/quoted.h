#pragma once

#include <string>
#include <string_view>

namespace vesmira {

// A field of the input as a message quotes it: 'text', cut after its first 80
// characters ('text'... then), so that a field of a megabyte gives a message
// of a line; control characters and DEL written as \x1b, so that a field
// never moves the cursor or retitles the terminal the message lands on. The
// field is valid UTF-8.
std::string quoted(std::string_view field);

// The same between other quote marks, as a Chinese message writes “text”.
std::string quoted(std::string_view field, std::string_view open, std::string_view close);

}  // namespace vesmira
