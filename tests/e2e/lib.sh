# Shared by the end-to-end scripts: a private Xvfb, the program under test, and cleanup of
# everything started here by process id. Source it; then call e2e_init.

# E2E_BACKEND names the backend the programs run on (x11 or sdl; sdl when unset).
E2E_PIDS=()
E2E_WORK=""

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "$E2E_WORK" ]; then
    for f in "$E2E_WORK"/*.err; do [ -s "$f" ] && { echo "--- $f" >&2; tail -n 40 "$f" >&2; }; done
  fi
  exit 1
}

e2e_cleanup() {
  local i
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; --i)); do
    kill "${E2E_PIDS[i]}" 2>/dev/null || true
  done
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; --i)); do
    wait "${E2E_PIDS[i]}" 2>/dev/null || true
  done
  [ -n "$E2E_WORK" ] && rm -rf "$E2E_WORK"
}

# Skips (77) only when there is no X server to run; every other missing tool is a failure.
e2e_init() {
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed (scripts/install-deps installs it)"
    exit 77
  fi
  local tool
  for tool in xdotool import compare; do
    command -v "$tool" >/dev/null 2>&1 || e2e_fail "$tool is missing (run scripts/install-deps)"
  done
  E2E_WORK=$(mktemp -d)
  trap e2e_cleanup EXIT
  trap 'exit 1' INT TERM
}

# Starts Xvfb on a display number it picks itself and exports DISPLAY. -noreset: by default the
# server resets when its last client leaves (a program closed between two runs, an xdotool
# call ending) and refuses connections while it does, which a loaded machine stretches into a
# program's "cannot open display".
e2e_start_x() {
  local fdfile="$E2E_WORK/displayfd" n
  if Xvfb -help 2>&1 | grep -q -- -displayfd; then
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fdfile" 2>"$E2E_WORK/xvfb.log" &
    E2E_PIDS+=($!)
    for ((n = 0; n < 100; ++n)); do
      [ -s "$fdfile" ] && grep -q '^[0-9]' "$fdfile" && break
      kill -0 "${E2E_PIDS[-1]}" 2>/dev/null || e2e_fail "Xvfb exited: $(cat "$E2E_WORK/xvfb.log")"
      sleep 0.1
    done
    n=$(head -n1 "$fdfile" | tr -dc 0-9)
    [ -n "$n" ] || e2e_fail "Xvfb did not report a display within 10 s"
  else
    # Older servers: probe for a display number nobody uses.
    for ((n = 90; n < 190; ++n)); do
      [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
    done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$E2E_WORK/xvfb.log" &
    E2E_PIDS+=($!)
  fi
  export DISPLAY=":$n"
  for ((i = 0; i < 100; ++i)); do
    xdotool getmouselocation >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  e2e_fail "the X server on $DISPLAY did not answer within 10 s"
}

# Starts a program on the real display with the backend under test, waits for its window titled
# TITLE and its first frame; sets SAMPLE_PID, SAMPLE_WIN and X Y WIDTH HEIGHT (the client area on
# the screen: without a window manager the window is exactly its client area). Its output goes to
# $E2E_WORK/ID.out and ID.err (ID: sample unless --as gives one, so that programs running
# side by side keep theirs apart); the window is looked for among the program's own, as another
# program may show the same title. ARGs after -- are the program's command line. --wait gives
# each of the two waits SECONDS instead of 10 (a program slowed down, as under valgrind).
# Usage: e2e_start_program [--as ID] [--wait SECONDS] TITLE PROGRAM [NAME=VALUE...] [-- ARG...]
e2e_start_program() {
  local name=sample seconds=10
  while (($# > 2)); do
    case $1 in
      --as) name=$2 ;;
      --wait) seconds=$2 ;;
      *) break ;;
    esac
    shift 2
  done
  local title=$1 program=$2 vars=() i
  shift 2
  while (($#)) && [ "$1" != -- ]; do
    vars+=("$1")
    shift
  done
  (($#)) && shift
  env TK_BACKEND="${E2E_BACKEND:-sdl}" TK_TRACE_FIRST_FRAME=1 "${vars[@]}" \
    "$program" "$@" >"$E2E_WORK/$name.out" 2>"$E2E_WORK/$name.err" &
  SAMPLE_PID=$!
  E2E_PIDS+=("$SAMPLE_PID")
  e2e_wait_window "$title" "$seconds"
  SAMPLE_WIN=$E2E_WINDOW
  for ((i = 0; i < seconds * 10; ++i)); do
    grep -q 'first frame' "$E2E_WORK/$name.err" && break
    sleep 0.1
  done
  grep -q 'first frame' "$E2E_WORK/$name.err" || e2e_fail "$title presented no frame in $seconds s"
  eval "$(xdotool getwindowgeometry --shell "$SAMPLE_WIN")"
}

# Waits up to SECONDS (10 when not given) for a visible window of the program whose whole title
# matches the pattern TITLE and sets E2E_WINDOW; fails when none appears or the program ends.
# Polled here rather than by xdotool's --sync, which looks again only every 500 ms.
e2e_wait_window() {
  local title=$1 seconds=${2:-10} i
  for ((i = 0; i < seconds * 10; ++i)); do
    E2E_WINDOW=$(xdotool search --all --onlyvisible --pid "$SAMPLE_PID" --name "^${title}\$" \
      2>/dev/null | head -n1) || true
    [ -n "$E2E_WINDOW" ] && return 0
    kill -0 "$SAMPLE_PID" 2>/dev/null || e2e_fail "the program ended before its $title window"
    sleep 0.1
  done
  e2e_fail "the $title window did not appear within $seconds s"
}

# Starts tk-sample (its probe program), as e2e_start_program does.
e2e_start_sample() {
  e2e_start_program tk-sample "$1" TK_SAMPLE_REPORT="$E2E_WORK/report.txt" \
    TK_SAMPLE_SELECTION="$E2E_WORK/selection.txt"
}

# Sends WM_DELETE_WINDOW, waits for the program to end and sets SAMPLE_RC.
e2e_close_sample() {
  local closer=$1
  "$closer" "$SAMPLE_WIN" || e2e_fail "could not send the close request"
  e2e_wait_exit 10 "the program still runs 10 s after the close request"
}

# Waits up to SECONDS for the program (or the process PID) to end by itself and sets SAMPLE_RC to
# its status; fails with MESSAGE when it still runs.
e2e_wait_exit() {
  local seconds=$1 message=$2 pid=${3:-$SAMPLE_PID} i
  for ((i = 0; i < seconds * 10; ++i)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && e2e_fail "$message"
  SAMPLE_RC=0
  wait "$pid" || SAMPLE_RC=$?
}

# The number of visible windows of the program.
e2e_visible_windows() {
  xdotool search --onlyvisible --pid "$SAMPLE_PID" 2>/dev/null | wc -l
}

# Waits up to 5 s until the program shows COUNT visible windows (its form and any menu or popup
# open on it), else fails with MESSAGE: input that opens or closes a window is followed by this
# rather than by a pause.
e2e_wait_windows() {
  local count=$1 message=$2 i
  for ((i = 0; i < 50; ++i)); do
    [ "$(e2e_visible_windows)" -eq "$count" ] && return 0
    sleep 0.1
  done
  e2e_fail "$message"
}
