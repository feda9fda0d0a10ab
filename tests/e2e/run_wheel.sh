#!/usr/bin/env bash
# Both wheels end to end: the X server's wheel buttons (4 and 5 vertical, 6 and 7 horizontal) over
# a window reach its focused control as WM_MOUSEWHEEL and WM_MOUSEHWHEEL, 120 a notch, positive
# away from the user and to the right.
# Usage: run_wheel.sh WHEEL-PROBE X-CLOSE-WINDOW
set -euo pipefail
probe=$1
closer=$2
. "$(dirname "$0")/lib.sh"
e2e_init
e2e_start_x
e2e_start_program wheel-probe "$probe" TK_WHEEL_REPORT="$E2E_WORK/report.txt"
xdotool mousemove --window "$SAMPLE_WIN" 50 20 click 4 click 5 click 6 click 7 click 7
expected=$'wheel 120\nwheel -120\nhwheel -120\nhwheel 120\nhwheel 120'
for ((i = 0; i < 50; ++i)); do
  [ "$(cat "$E2E_WORK/report.txt" 2>/dev/null)" = "$expected" ] && break
  sleep 0.1
done
e2e_close_sample "$closer"
[ "$SAMPLE_RC" -eq 0 ] || e2e_fail "the probe exited with $SAMPLE_RC"
got=$(cat "$E2E_WORK/report.txt" 2>/dev/null || true)
[ "$got" = "$expected" ] || e2e_fail "the edit got '${got//$'\n'/, }', expected '${expected//$'\n'/, }'"
echo "PASS"
