#!/usr/bin/env bash
# End-to-end test of kelo-designer in a real X server (Xvfb), driven with xdotool: it opens a
# copy of the demo's form, selects the second spin edit by a click, drags it by the mouse (onto
# the 8-pixel grid), moves it by the keyboard (Ctrl+arrows by 1, Shift+arrows size by 1), saves
# with Ctrl+S and compares the saved text with the expected one; then closes without changes
# (no question asked) and the program ends with status 0.
# Usage: run_designer.sh KELO-DESIGNER FORM
set -euo pipefail
designer=$1
form=$2
. "$(dirname "$0")/lib.sh"
e2e_init
e2e_start_x

cp "$form" "$E2E_WORK/Unit1.form"
e2e_start_program Form1 "$designer" -- "$E2E_WORK/Unit1.form"
# Without a window manager the X window is the form's client area, at the form's Left and Top
# (359, 164) plus its frame (4) and caption (19).
[ "$X,$Y" = "363,187" ] || e2e_fail "the designed form is at $X,$Y, expected 363,187"

# KeloSpinEdit2 is at 16, 72 in the form's client area (217 x 28). Drag it by (+21, +13): it lands
# on the grid at 40, 88.
xdotool mousemove $((X + 66)) $((Y + 82)) mousedown 1
sleep 0.2
xdotool mousemove $((X + 76)) $((Y + 88))
sleep 0.2
xdotool mousemove $((X + 87)) $((Y + 95))
sleep 0.2
xdotool mouseup 1
sleep 0.3
xdotool key ctrl+Right ctrl+Right ctrl+Up shift+Right shift+Down shift+Down
sleep 0.3
xdotool key ctrl+s
for ((i = 0; i < 50; ++i)); do
  cmp -s "$form" "$E2E_WORK/Unit1.form" || break
  sleep 0.1
done
sed -e '/object KeloSpinEdit2/,/end/{s/Left = 16/Left = 42/;s/Top = 72/Top = 87/' \
  -e 's/Width = 217/Width = 218/;s/Height = 28/Height = 30/}' "$form" >"$E2E_WORK/expected.form"
diff -u "$E2E_WORK/expected.form" "$E2E_WORK/Unit1.form" >&2 ||
  e2e_fail "the saved form is not the expected one"

# Saved: closing asks nothing and ends the program.
xdotool mousemove $((X + 280)) $((Y + 160)) click 1
sleep 0.2
xdotool key alt+F4
e2e_wait_exit 5 "kelo-designer did not end after Alt+F4"
[ "$SAMPLE_RC" -eq 0 ] || e2e_fail "kelo-designer ended with status $SAMPLE_RC"
echo "PASS"
