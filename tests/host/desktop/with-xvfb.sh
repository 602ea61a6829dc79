#!/usr/bin/env bash
# Runs a command with DISPLAY set to an X server of its own, with no window manager: Xvfb on
# $GLACIS_TEST_DISPLAY when set (":N"), else on the first free display. The server ends with it.
#   with-xvfb.sh LOG COMMAND [ARGUMENTS...]
set -euo pipefail
log=$1
shift
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
if [ -n "${GLACIS_TEST_DISPLAY:-}" ]; then
  Xvfb "$GLACIS_TEST_DISPLAY" -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 &
  xvfb_pid=$!
  display=$GLACIS_TEST_DISPLAY
else
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 &
  xvfb_pid=$!
  read -r -u 3 number
  display=":$number"
fi
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy GLACIS_XVFB=1
# Xvfb takes connections once it answers.
until xdotool getmouselocation >/dev/null 2>&1; do
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start on $display"; cat "$log"; exit 1; }
done
status=0
"$@" || status=$?
exit "$status"
