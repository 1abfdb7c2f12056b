#pragma once

// Parsing of driver scripts: one command a line, words separated by blanks; '#' starts a comment
// that runs to the end of the line; blank lines are ignored. The whole script is parsed before
// anything runs, so a typo on the last line fails before the first frame.

#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/ScriptCommand.h"

namespace platform {

// `fileName` only names the script in messages. Throws ScriptError ("file:line: what").
std::vector<ScriptCommand> parseScript(std::string_view text, const std::string& fileName);

// Reads and parses a script file. Throws ScriptError naming the file when it cannot be read.
std::vector<ScriptCommand> loadScript(const std::string& path);

} // namespace platform
