#!/usr/bin/env bash
# A real window on an X server with no window manager (a kiosk, a bare X session): the bot plays a
# stage to its end while another program's window opens and closes. Nothing gives the focus back
# there, so the game must not take that focus loss for the player switching away.
#   WindowWithoutWindowManagerTest.sh LAUNCHER WORK_DIR
# The X server is with-xvfb.sh's.
set -euo pipefail
launcher=$1
work=$2
if [ -z "${GLACIS_XVFB:-}" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  exec "$(dirname "$0")/with-xvfb.sh" "$work/xvfb.log" "$0" "$launcher" "$work"
fi
game_pid=""
trap '[ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true' EXIT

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
