#include "cli/arguments.h"

#include <string>

#include "cli/failure.h"
#include "common/utf8.h"

namespace vesmira::cli {

void checkArguments(const Args& args) {
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!isUtf8(args[i])) throw Failure{"argument " + std::to_string(i + 1) + ": not valid UTF-8"};
}

}  // namespace vesmira::cli
