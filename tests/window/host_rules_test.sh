#!/usr/bin/env bash
# The host rules' cases on the window host with a real X display under
# Xvfb, as the quick run has them on SDL's dummy driver.
# Usage: host_rules_test.sh SDL_HOST_TESTS
set -u
tests=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_session.sh"
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

WORK=$(mktemp -d)
trap 'stop_session; rm -rf "$WORK"' EXIT
start_xvfb || exit 1
SDL_VIDEODRIVER=x11 "$tests" --gtest_filter='HostRules.*'
