#!/usr/bin/env bash
# A frame that would look as the window already does is not drawn, so the window must draw
# itself again when the display lost what it showed: with no compositor (as under Xvfb) a window
# laid over plectrum and taken away leaves its pixels behind until plectrum redraws. The play
# screen, idle, is photographed, covered by another window, uncovered, and photographed again.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"

differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# settle FILE: screenshots until two in a row are alike, the last one in FILE.
settle() {
  e2e_screenshot "$1"
  for _ in $(seq 50); do
    sleep 0.1
    e2e_screenshot "$E2E_DIR/next.png"
    [ "$(differing "$1" "$E2E_DIR/next.png")" = 0 ] && return 0
    mv "$E2E_DIR/next.png" "$1"
  done
  e2e_fail "the screen never settled"
}

# shot_until RELATION FILE: screenshots into FILE until it is (same) or is not (other) the
# screenshot before.png, for up to five seconds; prints the pixels that differ.
shot_until() {
  local count
  for _ in $(seq 50); do
    e2e_screenshot "$2"
    count=$(differing "$E2E_DIR/before.png" "$2")
    if [ "$1" = same ] && [ "$count" = 0 ]; then break; fi
    if [ "$1" = other ] && [ "$count" != 0 ]; then break; fi
    sleep 0.1
  done
  echo "$count"
}

e2e_start uncovered
e2e_continue_to_ready
settle "$E2E_DIR/before.png"

xmessage -geometry 600x300+340+210 -bg red "covering plectrum" >/dev/null 2>&1 &
cover=$!
covered=$(shot_until other "$E2E_DIR/covered.png")
[ "$covered" != 0 ] || e2e_fail "the covering window never showed"
kill "$cover"
wait "$cover" 2>/dev/null || true
uncovered=$(shot_until same "$E2E_DIR/after.png")
[ "$uncovered" = 0 ] || e2e_fail "$uncovered pixels still differ after the window was uncovered"
echo "covered: $covered pixels changed; uncovered: the play screen drawn again as it was"
e2e_stop
echo "e2e uncovered: 1 passed, 0 failed"
