#!/usr/bin/env bash
# Measures one of our programs (tk-sample, kelo-demo) under a private Xvfb: the time from process
# start to the first frame on the screen (the backends print it when TK_TRACE_FIRST_FRAME is set),
# the peak resident memory (/usr/bin/time -v) and, with valgrind, the instructions of one start.
# Reports numbers only; nothing here passes or fails on speed. E2E_BACKEND=x11 measures the X11
# backend (default sdl). Use a private, warmed XDG_CACHE_HOME: a font cache miss costs fontconfig.
# Usage: measure_first_frame.sh PROGRAM WINDOW-TITLE X-CLOSE-WINDOW [RUNS]
#   e.g. measure_first_frame.sh build/default/demo/kelo-demo Form1 build/default/tests/x_close_window
set -euo pipefail
sample=$1
title=$2
closer=$3
runs=${4:-5}
. "$(dirname "$0")/lib.sh"
e2e_init
[ -x /usr/bin/time ] || e2e_fail "/usr/bin/time is missing (run scripts/install-deps)"
e2e_start_x
for ((run = 1; run <= runs; ++run)); do
  # Not e2e_start_program: /usr/bin/time runs the program as its child, whose window carries
  # another process id than the one started here.
  TK_BACKEND="${E2E_BACKEND:-sdl}" TK_TRACE_FIRST_FRAME=1 /usr/bin/time -v -o "$E2E_WORK/time.txt" \
    "$sample" >"$E2E_WORK/sample.out" 2>"$E2E_WORK/sample.err" &
  SAMPLE_PID=$!
  E2E_PIDS+=("$SAMPLE_PID")
  SAMPLE_WIN=$(timeout 10 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n1) ||
    e2e_fail "no window"
  for ((i = 0; i < 100; ++i)); do
    grep -q 'first frame' "$E2E_WORK/sample.err" && break
    sleep 0.05
  done
  frame=$(sed -n 's/.*first frame \([0-9]*\) ms after the process started.*/\1/p' \
    "$E2E_WORK/sample.err")
  [ -n "$frame" ] || e2e_fail "no first-frame trace"
  e2e_close_sample "$closer"
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$E2E_WORK/time.txt")
  echo "run $run: first frame after $frame ms, peak RSS ${rss} KiB"
done
# Instructions (callgrind, the program's own process) from its start until the window is closed
# right after the first frame: what the start-up costs, whatever the machine's load.
if command -v valgrind >/dev/null 2>&1; then
  e2e_start_program --wait 60 "$title" valgrind -- --tool=callgrind \
    --callgrind-out-file=/dev/null "$sample"
  e2e_close_sample "$closer"
  # The last count is the program's; helpers it started report theirs first.
  instr=$(sed -n 's/.*Collected : //p' "$E2E_WORK/sample.err" | tail -n1)
  echo "start-up to the first frame and close: $instr instructions"
fi
