#pragma once
// What the end-to-end programs of this folder add to the examples they mirror: files, named by
// environment variables, that a test on the real display reads to follow what happened inside.
// Nothing is written when the variable is not set.

#include <string>

namespace e2e {

// Replaces the file named by `variable` with `text`.
void WriteReport(const char* variable, const std::string& text);
// Appends `line` and a newline to the file named by `variable`.
void AppendLine(const char* variable, const std::string& line);

}  // namespace e2e
