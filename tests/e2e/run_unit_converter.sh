#!/usr/bin/env bash
# End-to-end test of examples/unit-converter in a real X server (Xvfb), driven with xdotool by
# keyboard and mouse: arrows in the value, a unit chosen in the combo box by keyboard, the check
# box clicked, the File menu opened with Alt+F and an item chosen by its letter, the Help menu
# opened with the mouse and About's modal message box answered with Enter, and Ctrl+Q (the Exit
# item's shortcut) ending the program with status 0.
# It runs unit-converter-probe (probes/unit_converter_probe.cpp: the converter that also writes
# its final state to UNIT_CONVERTER_REPORT).
# Usage: run_unit_converter.sh UNIT-CONVERTER-PROBE
set -euo pipefail
program=$1
. "$(dirname "$0")/lib.sh"
e2e_init
e2e_start_x

report="$E2E_WORK/report.txt"
e2e_start_program "Unit Converter" "$program" UNIT_CONVERTER_REPORT="$report"
pause() { sleep 0.5; }

# The value (focused first): three steps up, 3.00 mm. Tab to the first unit, Down: cm.
xdotool key Up Up Up
pause
xdotool key Tab Down
pause
# The check box "Whole numbers" at (72, 112), 169 x 17: a click checks it.
xdotool mousemove $((X + 80)) $((Y + 120)) click 1
pause
# Alt+F drops the File menu; S chooses "Swap units": 3 cm = 1 in becomes the value.
xdotool key alt+f
e2e_wait_windows 2 "Alt+F did not drop the File menu"
xdotool key s
e2e_wait_windows 1 "S did not close the File menu"
# A click on Help in the bar (its caption starts 6 pixels into the item after File's) and on
# About, the menu's first row: a modal message box; Enter answers it.
xdotool mousemove $((X + 44)) $((Y + 9)) click 1
e2e_wait_windows 2 "a click on Help did not drop its menu"
xdotool mousemove $((X + 52)) $((Y + 19 + 3 + 8)) click 1
e2e_wait_window "About Unit Converter"
pause
xdotool key Return
for ((i = 0; i < 50; ++i)); do
  xdotool search --onlyvisible --name '^About Unit Converter$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^About Unit Converter$' >/dev/null 2>&1 &&
  e2e_fail "Enter did not close the About message box"
# Ctrl+Q is the Exit item's shortcut.
pause
xdotool key ctrl+q
e2e_wait_exit 10 "unit-converter still runs 10 s after Ctrl+Q"
[ "$SAMPLE_RC" -eq 0 ] || e2e_fail "unit-converter ended with status $SAMPLE_RC"
expected=$'value 1 in\nresult 3 cm\nfrom in\nto cm\nwhole 1\nabout 1'
[ "$(cat "$report")" = "$expected" ] ||
  e2e_fail "the converter ended as: $(tr '\n' '|' <"$report") (expected $(tr '\n' '|' <<<"$expected"))"
echo "PASS: unit converter driven by keyboard and mouse"
