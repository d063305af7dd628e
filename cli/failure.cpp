#include "cli/failure.h"

#include <cstring>

namespace vesmira::cli {

std::string errorText(int error) { return std::strerror(error); }

}  // namespace vesmira::cli
