#!/usr/bin/env bash
# What changes on screen with no input is drawn: the intro moves by itself, the house ad that a
# click on "Click To Continue" brings up is on screen without the pointer moving again, and the
# confirmation mark after a Save goes away by itself. Each time the screen, once still, must be
# the picture a fresh frame would draw: a nudge of the pointer, which draws a frame, changes
# nothing on it.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
W=$E2E_WIDTH
H=$E2E_HEIGHT

# still_screenshot FILE: a screenshot of the screen once two taken in a row are the same.
still_screenshot() {
  local previous="$E2E_DIR/previous.png"
  e2e_screenshot "$previous"
  for _ in $(seq 30); do
    sleep 0.2
    e2e_screenshot "$1"
    [ "$(compare -metric AE "$previous" "$1" /dev/null 2>&1 || true)" = 0 ] && return 0
    mv "$1" "$previous"
  done
  e2e_fail "the screen did not come to rest in 6 s"
}

# expect_drawn NAME: the still screen is what the next frame draws too.
expect_drawn() {
  local name="$1" differing
  still_screenshot "$E2E_DIR/$name-still.png"
  xdotool mousemove_relative 1 0
  xdotool mousemove_relative -- -1 0
  still_screenshot "$E2E_DIR/$name-nudged.png"
  differing=$(compare -metric AE "$E2E_DIR/$name-still.png" "$E2E_DIR/$name-nudged.png" /dev/null 2>&1 || true)
  [ "$differing" = 0 ] ||
    e2e_fail "$name: $differing pixels changed when the pointer moved; the change before it was left undrawn"
  echo "$name: drawn without input"
}

# mark_shown: whether the confirmation mark is among the controls of the last frame.
mark_shown() {
  e2e_state | awk -v h="$H" -v w="$W" '
    $1 == "gui" && $2 == "image" && $4 == int(0.45 * h) && $3 == int(0.5 * w - 0.05 * h) { found = 1 }
    END { print found ? "yes" : "no" }'
}

E2E_ADS=on e2e_start_with_intro frames
e2e_wait_mode demo 10
# The intro waits a moment before the guitar turns; then it moves from one screenshot to the next.
e2e_screenshot "$E2E_DIR/intro-1.png"
moved=0
for _ in $(seq 40); do
  sleep 0.2
  e2e_screenshot "$E2E_DIR/intro-2.png"
  moved=$(compare -metric AE "$E2E_DIR/intro-1.png" "$E2E_DIR/intro-2.png" /dev/null 2>&1 || true)
  [ "$moved" != 0 ] && break
  e2e_state | grep -c '^mode demo$' >/dev/null || e2e_fail "the intro ended without moving on screen"
done
[ "$moved" != 0 ] || e2e_fail "the intro stood still for 8 s"
echo "intro: $moved pixels moved in 0.2 s"

# One quick click, the pointer arriving with it: the frames the click owes are the ones in which
# the menus see the press and then the release, and the ad goes up inside the last of them.
e2e_wait_mode continue 30
xdotool mousemove --sync $((W / 4)) $((H * 2 / 5))
sleep 0.3
xdotool mousemove $((W / 2)) $((H * 2 / 5)) click 1
for _ in $(seq 50); do
  ad=$(e2e_state | awk '$1 == "ad"')
  [ -n "$ad" ] && break
  sleep 0.1
done
[ -n "$ad" ] || e2e_fail "no house ad after Click To Continue (mode $(e2e_state | head -n 1))"
expect_drawn ad
read -r _ x y w h _ <<<"$ad"
e2e_click $((x + w / 2)) $((y + h / 2))
e2e_wait_mode ready 5

# The group editor's Save shows the mark for a while; then it goes, with no input.
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
e2e_click_gui button 'Edit\nGroup'
e2e_wait_mode chordMode 5
xdotool mousemove --sync $((W / 2)) $((H / 12))  # on the group caption, no control under it
e2e_click_gui button Save
for _ in $(seq 50); do
  [ "$(mark_shown)" = no ] && break
  sleep 0.1
done
[ "$(mark_shown)" = no ] || e2e_fail "the confirmation mark was still drawn 5 s after Save"
expect_drawn mark
e2e_stop
echo "e2e drawn without input: 3 passed, 0 failed"
