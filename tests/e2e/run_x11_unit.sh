#!/usr/bin/env bash
# Runs tests of the X11 backend that need an X server (its input method) in a private Xvfb.
# Usage: run_x11_unit.sh TEST-PROGRAM [GTEST-ARGS...]
set -euo pipefail
program=$1
shift
. "$(dirname "$0")/lib.sh"
e2e_init
e2e_start_x
E2E_PRIVATE_X=1 "$program" "$@" || e2e_fail "$(basename "$program") failed"
echo "PASS"
