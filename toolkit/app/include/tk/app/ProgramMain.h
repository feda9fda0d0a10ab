#pragma once
/// \file
/// The common part of a small program's main: a command line whose only argument is where to
/// render without a display, and running the message loop or rendering the main form headless.

#include <optional>
#include <string>

namespace tk {

/// Reads the command line. Returns the exit code when the program should stop at once ("--help"
/// or "-h": `usage` on stdout, 0; an option it does not know or a second argument: `usage` on
/// stderr, 2, since such mistakes are not file names); otherwise nothing, with `png` set to the
/// argument or to `defaultPng`.
std::optional<int> ReadPngArgument(int argc, char** argv, const char* usage,
                                   const std::string& defaultPng, std::string& png);

/// With a display, runs the application's message loop until the main form closes and returns
/// false. On the headless backend, shows the main form, handles what is pending, saves what a
/// person would see of it to `png` and returns true.
bool RunOrRender(const std::string& png);

}  // namespace tk
