#!/usr/bin/env bash
# Assistive technology end to end: a private session bus (dbus-run-session) with its own
# accessibility bus (at-spi-bus-launcher), the program on it, and a11y_check.py reading and
# driving it over AT-SPI2.
#   run_a11y.sh CASE KELO-DEMO-A11Y-PROBE TK-GALLERY
#   CASE: demo_headless | demo | gallery (demo and gallery on the backend E2E_BACKEND names)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
case_name=$1 probe=$2 gallery=$3

launcher=""
for f in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$f" ] && launcher=$f && break
done
command -v dbus-run-session >/dev/null 2>&1 || { echo "FAIL: dbus-run-session is missing (scripts/install-deps)" >&2; exit 1; }
[ -n "$launcher" ] || { echo "FAIL: at-spi-bus-launcher is missing (scripts/install-deps)" >&2; exit 1; }
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  { echo "FAIL: python3 with GI Atspi is missing (scripts/install-deps)" >&2; exit 1; }

if [ "${A11Y_INSIDE_SESSION:-}" != 1 ]; then
  # Everything below runs again inside the private session bus, which ends with it.
  export A11Y_INSIDE_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi

source "$here/../lib.sh"
e2e_init
unset AT_SPI_BUS_ADDRESS TK_ACCESSIBILITY
"$launcher" --launch-immediately >"$E2E_WORK/launcher.out" 2>"$E2E_WORK/launcher.err" &
E2E_PIDS+=($!)
# Asked before the launcher owns its name, the bus would start a second launcher for the call
# (D-Bus activation), and the two race for the name and the accessibility bus: wait for the
# name's owner first, without activating anything.
for ((i = 0; i < 100; ++i)); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' &&
    break
  sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null 2>&1 || e2e_fail "the accessibility bus launcher did not answer within 10 s"
check=(/usr/bin/python3 "$here/a11y_check.py")

case "$case_name" in
  demo_headless)
    fifo="$E2E_WORK/input"
    mkfifo "$fifo"
    # The probe reads its input from the FIFO; a writer held open keeps it from seeing its end.
    exec 5<>"$fifo"
    TK_BACKEND=headless KELO_DEMO_CHANGES="$E2E_WORK/changes" \
      KELO_DEMO_READONLY=KeloSpinEdit1 "$probe" <"$fifo" >"$E2E_WORK/probe.out" 2>"$E2E_WORK/probe.err" &
    E2E_PIDS+=($!)
    "${check[@]}" demo "$(basename "$probe")" "$E2E_WORK/changes" "$fifo" || e2e_fail "demo headless"
    echo quit >&5
    ;;
  demo)
    e2e_start_x
    e2e_start_program Form1 "$probe" KELO_DEMO_CHANGES="$E2E_WORK/changes" \
      KELO_DEMO_READONLY=KeloSpinEdit1
    "${check[@]}" demo "$(basename "$probe")" "$E2E_WORK/changes" x11 ||
      e2e_fail "demo on ${E2E_BACKEND:-sdl}"
    ;;
  gallery)
    e2e_start_x
    TK_BACKEND=${E2E_BACKEND:-sdl} "$gallery" >"$E2E_WORK/gallery.out" 2>"$E2E_WORK/gallery.err" &
    E2E_PIDS+=($!)
    "${check[@]}" gallery "$(basename "$gallery")" || e2e_fail "tk-gallery on ${E2E_BACKEND:-sdl}"
    ;;
  *)
    echo "usage: run_a11y.sh demo_headless|demo|gallery PROBE GALLERY" >&2
    exit 2
    ;;
esac
echo PASS
