/*
 * Both calls look up the path in the environment on every call and write nothing when the variable
 * is unset.
 */
#include "Probe.h"

#include <cstdlib>
#include <fstream>

namespace e2e {

void WriteReport(const char* variable, const std::string& text) {
  if (const char* path = std::getenv(variable)) std::ofstream(path) << text;
}

void AppendLine(const char* variable, const std::string& line) {
  // Opens in append mode so lines from successive calls accumulate.
  if (const char* path = std::getenv(variable)) std::ofstream(path, std::ios::app) << line << '\n';
}

}  // namespace e2e
