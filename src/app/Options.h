/*
 * Describes what the command line can set, with defaults for what it leaves out; parsing gives
 * either a whole Options or an OptionError with its message.
 */
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/headless/HeadlessServices.h"

namespace velmora {

struct Options {
    bool help = false;
    bool version = false;
    std::optional<std::string> script;  // headless when set; "-" is standard input
    HeadlessOptions run;
    // Set even when --data-dir repeats the default, which dataDir alone could not show.
    bool dataDirGiven = false;
};

struct OptionError {
    std::string message;
};

std::variant<Options, OptionError> parseOptions(const std::vector<std::string>& args);
const char* usageText();

}  // namespace velmora
