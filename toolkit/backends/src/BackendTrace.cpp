#include "BackendTrace.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace tk {

namespace {

// Milliseconds since this process started (its start time in /proc, on the boot-time clock that
// the kernel counts it in), or -1 where that is not available.
double MillisecondsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat;
  std::getline(in, stat);
  // The command name in parentheses may hold spaces; the fields after it are plain numbers.
  const size_t close = stat.rfind(')');
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (close == std::string::npos || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now))
    return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // starttime is field 22 of the line; the state (field 3) is the first after the name.
  for (int i = 3; i < 22 && fields >> field;) ++i;
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return -1;
  const double nowMs =
      static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  return nowMs - static_cast<double>(startTicks) * 1e3 / static_cast<double>(ticksPerSecond);
}

}  // namespace

TFirstFrameTrace::TFirstFrameTrace() : FPending(std::getenv("TK_TRACE_FIRST_FRAME") != nullptr) {}

void TFirstFrameTrace::FrameShown() {
  if (!FPending) return;
  FPending = false;
  const double ms = MillisecondsSinceProcessStart();
  if (ms >= 0)
    std::fprintf(stderr, "tk: first frame %.0f ms after the process started\n", ms);
  else
    std::fprintf(stderr, "tk: first frame (the process start time is not available)\n");
}

int ChooseScale(double xftDpi) {
  if (const char* env = std::getenv("TK_SCALE"); env && *env) {
    const std::string v = env;
    if (v == "1" || v == "2" || v == "3") return v[0] - '0';
    std::fprintf(stderr, "tk: TK_SCALE must be 1, 2 or 3; '%s' ignored\n", env);
  }
  return xftDpi >= 192 ? 2 : 1;
}

}  // namespace tk
