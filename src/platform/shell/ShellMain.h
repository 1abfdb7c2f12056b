#pragma once

// The whole of a program's main(): parses the command line, starts the application with the
// game's hooks and turns every failure into a message on stderr and an exit status:
//   0  the program ended normally (quit, or the script ran to its end)
//   1  it could not start, the script failed, or the game threw
//   2  the command line was bad (the message and the usage are printed)

namespace platform {

class GameHooks;

int runShell(int argc, const char* const* argv, GameHooks& game);

} // namespace platform
