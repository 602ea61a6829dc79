#!/usr/bin/env bash
# A real window on an X server with no window manager (a kiosk, a bare X session): the bot plays a
# stage to its end while another program's window opens and closes. Nothing gives the focus back
# there, so the game must not take that focus loss for the player switching away.
#   WindowWithoutWindowManagerTest.sh LAUNCHER WORK_DIR
# The X server runs on $GLACIS_TEST_DISPLAY when set (":N"), else on the first free display.
set -euo pipefail
launcher=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

if [ -n "${GLACIS_TEST_DISPLAY:-}" ]; then
  Xvfb "$GLACIS_TEST_DISPLAY" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  display=$GLACIS_TEST_DISPLAY
else
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -u 3 number
  display=":$number"
fi
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# Xvfb takes connections once it answers.
until xdotool getmouselocation >/dev/null 2>&1; do
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start on $display"; cat "$work/xvfb.log"; exit 1; }
done

# The stage needs 4,594 frames; a game that stopped would end at the limit without a result.
"$launcher" --autoplay 1_2 --mute --save-dir "$work/save" --frames 9000 >"$work/game.log" 2>&1 &
game_pid=$!
xdotool search --sync --onlyvisible --pid "$game_pid" >/dev/null
# Another window takes the focus on opening (as SDL does without a window manager) and leaves
# it to no one on closing.
"$launcher" --demo --frames 30 --mute --save-dir "$work/other" >"$work/other.log" 2>&1
status=0
wait "$game_pid" || status=$?
game_pid=""
if [ "$status" -ne 0 ] || ! grep -q '"stage":"1_2","result":"win"' "$work/game.log"; then
  echo "the bot's stage in a window without a window manager ended with $status:"
  cat "$work/game.log"
  exit 1
fi
grep '"stage":"1_2"' "$work/game.log"
