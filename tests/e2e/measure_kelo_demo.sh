#!/usr/bin/env bash
# Measures kelo-demo under a private Xvfb, as measure_tk_sample.sh does tk-sample: the time from
# process start to the first frame on the screen (TK_TRACE_FIRST_FRAME) and the peak resident
# memory (/usr/bin/time -v). Reports numbers only; nothing here passes or fails on speed.
# Usage: measure_kelo_demo.sh KELO-DEMO X-CLOSE-WINDOW [RUNS]
set -euo pipefail
demo=$1
closer=$2
runs=${3:-5}
. "$(dirname "$0")/lib.sh"
e2e_init
[ -x /usr/bin/time ] || e2e_fail "/usr/bin/time is missing (run scripts/install-deps)"
e2e_start_x
for ((run = 1; run <= runs; ++run)); do
  TK_BACKEND=sdl TK_TRACE_FIRST_FRAME=1 /usr/bin/time -v -o "$E2E_WORK/time.txt" \
    "$demo" >"$E2E_WORK/demo.out" 2>"$E2E_WORK/demo.err" &
  SAMPLE_PID=$!
  E2E_PIDS+=("$SAMPLE_PID")
  SAMPLE_WIN=$(timeout 10 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1) ||
    e2e_fail "no window"
  for ((i = 0; i < 100; ++i)); do
    grep -q 'first frame' "$E2E_WORK/demo.err" && break
    sleep 0.05
  done
  frame=$(sed -n 's/.*first frame \([0-9]*\) ms after the process started.*/\1/p' \
    "$E2E_WORK/demo.err")
  [ -n "$frame" ] || e2e_fail "no first-frame trace"
  e2e_close_sample "$closer"
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$E2E_WORK/time.txt")
  echo "run $run: first frame after $frame ms, peak RSS ${rss} KiB"
done
