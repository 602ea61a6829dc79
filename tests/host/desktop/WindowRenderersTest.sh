#!/usr/bin/env bash
# The same frame of a stage drawn in a window by each renderer (OpenGL and SDL's software one)
# and off-screen, compared by the window screenshots test.
#   WindowRenderersTest.sh LAUNCHER TEST_EXECUTABLE WORK_DIR
set -euo pipefail
launcher=$1
tests=$2
work=$3
if [ -z "${GLACIS_XVFB:-}" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  exec "$(dirname "$0")/with-xvfb.sh" "$work/xvfb.log" "$0" "$launcher" "$tests" "$work"
fi
# A fixed step gives each run the same frame: the countdown over, enemies on the road.
shot=(--stage 4_9 --frames 400 --fixed-step --mute)
for renderer in gl software; do
  "$launcher" "${shot[@]}" --renderer "$renderer" --save-dir "$work/$renderer" --screenshot "$work/$renderer.png" \
    >"$work/$renderer.log" 2>&1 || { cat "$work/$renderer.log"; exit 1; }
done
SDL_VIDEODRIVER=dummy "$launcher" "${shot[@]}" --headless --save-dir "$work/headless" --screenshot "$work/headless.png" \
  >"$work/headless.log" 2>&1 || { cat "$work/headless.log"; exit 1; }
GLACIS_WINDOW_SHOTS=$work "$tests" --gtest_filter='WindowScreenshotsTest.*'
