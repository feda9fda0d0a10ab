#!/usr/bin/env bash
# tk-sample under valgrind: once headless (renders its PNG and exits), then on the SDL and the X11
# backends in a private Xvfb, typed into, clicked and dragged, then closed; with DEMO given,
# kelo-demo on the X11 backend as well, its edits typed into, stepped and its popup swept. Every
# run must end with no errors and no bytes lost. Usage: valgrind_tk_sample.sh TK-SAMPLE
# X-CLOSE-WINDOW [KELO-DEMO] (a default, not a sanitizer, build). Only libdbus's global state,
# kept by SDL2, is suppressed (valgrind.supp).
set -euo pipefail
sample=$1
closer=$2
demo=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
e2e_init
command -v valgrind >/dev/null 2>&1 || e2e_fail "valgrind is missing (run scripts/install-deps)"
valgrind_options=(--leak-check=full --show-leak-kinds=definite,indirect,possible
  --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=99
  --suppressions="$here/valgrind.supp")

echo "headless:"
TK_BACKEND=headless valgrind "${valgrind_options[@]}" "$sample" "$E2E_WORK/sample.png" \
  >"$E2E_WORK/headless.err" 2>&1 ||
  { cat "$E2E_WORK/headless.err"; e2e_fail "valgrind reports errors on the headless run"; }
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost" "$E2E_WORK/headless.err"

e2e_start_x

# Starts PROGRAM (window TITLE) under valgrind, which keeps the program's process, on BACKEND;
# its output and valgrind's go to BACKEND.err.
start() {
  local backend=$1 title=$2 program=$3
  e2e_start_program --as "$backend" --wait 120 "$title" valgrind TK_BACKEND="$backend" \
    LC_ALL=C.UTF-8 -- "${valgrind_options[@]}" "$program"
}

# Closes the window and checks valgrind's verdict on BACKEND's run.
finish() {
  local backend=$1 rc=0
  "$closer" "$SAMPLE_WIN" || e2e_fail "could not send the close request"
  for ((i = 0; i < 600; ++i)); do
    kill -0 "$SAMPLE_PID" 2>/dev/null || break
    sleep 0.1
  done
  wait "$SAMPLE_PID" || rc=$?
  [ "$rc" -eq 0 ] ||
    { cat "$E2E_WORK/$backend.err"; e2e_fail "valgrind reports errors on the $backend run ($rc)"; }
  grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost" "$E2E_WORK/$backend.err"
}

for backend in sdl x11; do
  echo "tk-sample on $backend, Xvfb:"
  start "$backend" tk-sample "$sample"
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
  finish "$backend"
done

if [ -n "$demo" ]; then
  echo "kelo-demo on x11, Xvfb:"
  start x11 Form1 "$demo"
  # The first edit: typed into, stepped with the keys, copied; the drop button held and swept.
  xdotool mousemove --window "$SAMPLE_WIN" 60 30 click 1
  sleep 1
  xdotool key End BackSpace
  xdotool type --delay 100 "7"
  xdotool key Up Up Down ctrl+a ctrl+c Tab
  sleep 1
  xdotool mousemove --window "$SAMPLE_WIN" 223 24 mousedown 1
  sleep 2
  xdotool mousemove --window "$SAMPLE_WIN" 260 60
  sleep 1
  xdotool mouseup 1
  sleep 2
  finish x11
fi
