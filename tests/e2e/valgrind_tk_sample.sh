#!/usr/bin/env bash
# tk-sample under valgrind: once headless (renders its PNG and exits), once on the SDL backend in
# a private Xvfb, typed into, clicked and dragged, then closed. Both must end with no errors and
# no bytes lost. Usage: valgrind_tk_sample.sh TK-SAMPLE X-CLOSE-WINDOW (a default, not a sanitizer,
# build). Only libdbus's global state, kept by SDL2, is suppressed (valgrind.supp).
set -euo pipefail
sample=$1
closer=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
e2e_init
command -v valgrind >/dev/null 2>&1 || e2e_fail "valgrind is missing (run scripts/install-deps)"
vg=(valgrind --leak-check=full --show-leak-kinds=definite,indirect,possible
    --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=99
    --suppressions="$here/valgrind.supp")

echo "headless:"
TK_BACKEND=headless "${vg[@]}" "$sample" "$E2E_WORK/sample.png" >"$E2E_WORK/headless.err" 2>&1 ||
  { cat "$E2E_WORK/headless.err"; e2e_fail "valgrind reports errors on the headless run"; }
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost" "$E2E_WORK/headless.err"

echo "SDL on Xvfb:"
e2e_start_x
TK_BACKEND=sdl LC_ALL=C.UTF-8 "${vg[@]}" "$sample" >"$E2E_WORK/sdl.out" 2>"$E2E_WORK/sdl.err" &
SAMPLE_PID=$!
E2E_PIDS+=("$SAMPLE_PID")
SAMPLE_WIN=$(timeout 120 xdotool search --sync --onlyvisible --name '^tk-sample$' | head -n1) ||
  e2e_fail "the tk-sample window did not appear within 120 s under valgrind"
sleep 3
xdotool mousemove --window "$SAMPLE_WIN" 40 25 click 1
sleep 1
xdotool type --delay 100 "12,5 abc"
xdotool key Tab
sleep 1
xdotool mousemove --window "$SAMPLE_WIN" 60 120 mousedown 1
sleep 2
xdotool mousemove --window "$SAMPLE_WIN" 200 150
sleep 1
xdotool mouseup 1
sleep 2
"$closer" "$SAMPLE_WIN" || e2e_fail "could not send the close request"
for ((i = 0; i < 600; ++i)); do
  kill -0 "$SAMPLE_PID" 2>/dev/null || break
  sleep 0.1
done
rc=0
wait "$SAMPLE_PID" || rc=$?
[ "$rc" -eq 0 ] || { cat "$E2E_WORK/sdl.err"; e2e_fail "valgrind reports errors on the SDL run ($rc)"; }
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost" "$E2E_WORK/sdl.err"
