#!/usr/bin/env bash
# The designer's panels on the real display (Xvfb, on the backend E2E_BACKEND names), driven
# with xdotool: a value typed into the object inspector reaches the spin edit through its
# writer, an invalid one is refused. Usage: run_panels.sh PANELS-PROBE X-CLOSE-WINDOW FORM-FILE
set -euo pipefail
probe=$1
closer=$2
form=$3
. "$(dirname "$0")/../../e2e/lib.sh"
e2e_init
e2e_start_x

e2e_start_program Panels "$probe" PANELS_LAYOUT="$E2E_WORK/layout.txt" \
  PANELS_REPORT="$E2E_WORK/report.txt" -- "$form"
read -r vx vy <"$E2E_WORK/layout.txt" || e2e_fail "the probe wrote no layout"

# An invalid value first: refused, nothing changed; then a valid one.
xdotool mousemove $((X + vx)) $((Y + vy)) click 1
sleep 0.3
xdotool key ctrl+a type 'x1'
xdotool key Return
sleep 0.3
xdotool key ctrl+a type '9'
xdotool key Return
sleep 0.3
e2e_close_sample "$closer"
[ "$SAMPLE_RC" -eq 0 ] || e2e_fail "the probe exited with $SAMPLE_RC: $(cat "$E2E_WORK/sample.err")"
report=$(cat "$E2E_WORK/report.txt" 2>/dev/null) || e2e_fail "the probe wrote no report"
[ "$report" = "GuageHeight=9 modified=1 refused=1" ] || e2e_fail "the probe reported '$report'"
echo "PASS"
