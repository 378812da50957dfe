#!/usr/bin/env bash
# The window resized in the middle of rhythm play, then full screen (F11) and back: every screen
# is laid out for the new size exactly as a start at that size lays it out, and the play goes
# on where it was (mode, message, settings, the group's chords, the chosen chord).
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"

play_state() { e2e_state | grep -E '^(mode|message|setting|slot) '; }
menus() { e2e_state | grep '^gui '; }
# What rides with the camera, laid out from the screen's shape: the strip and the chord buttons.
riders() { e2e_state | awk '$1 == "pick" && ($2 == "Player" || ($2 >= 7 && $2 <= 12))'; }
window_id() { xdotool search --pid "$PLECTRUM_PID" | head -n 1; }
# snapshot NAME WIDTH HEIGHT: the menus, the riders and the play state, once the program has laid
# the screen out for that size and drawn the frame after.
snapshot() {
  local frame
  e2e_wait_state "screen $2 $3 [0-9]*"
  frame=$(awk '$1 == "screen" { print $4 }' "$E2E_DIR/state")
  e2e_wait_for 20 "a frame after the new size" e2e_frame_after "$frame"
  menus >"$E2E_DIR/$1.menus"
  riders >"$E2E_DIR/$1.riders"
  play_state >"$E2E_DIR/$1.play"
}
# near FILE FILE MESSAGE: the same targets, each rectangle within a pixel (rounding).
near() {
  paste -d ' ' "$E2E_DIR/$1" "$E2E_DIR/$2" | awk '
    NF != 14 || $2 != $9 || $3 != $10 { bad = 1 }
    { for (i = 4; i <= 7; ++i) { d = $i - $(i + 7); if (d > 1 || d < -1) bad = 1 } }
    END { exit bad }' && [ "$(wc -l <"$E2E_DIR/$1")" = "$(wc -l <"$E2E_DIR/$2")" ] ||
    e2e_fail "$3 ($(diff "$E2E_DIR/$1" "$E2E_DIR/$2" | head -n 4 | tr '\n' ' '))"
}
same() { cmp -s "$E2E_DIR/$1" "$E2E_DIR/$2" || e2e_fail "$3 ($(diff "$E2E_DIR/$1" "$E2E_DIR/$2" | head -n 4 | tr '\n' ' '))"; }

# click KIND CAPTION: a menu control clicked where the window shows it on the screen (a
# window opened smaller than the screen sits in its middle).
click() {
  local at left top
  at=$(e2e_gui_centre "$@")
  [ -n "$at" ] || e2e_fail "no $1 '$2' on screen (mode $(e2e_state | head -n 1))"
  left=$(xwininfo -id "$(window_id)" | awk '/Absolute upper-left X/ { print $4 }')
  top=$(xwininfo -id "$(window_id)" | awk '/Absolute upper-left Y/ { print $4 }')
  e2e_click $((${at% *} + left)) $((${at#* } + top))
}

to_rhythm_with_am() {
  e2e_continue_to_ready
  click image "$(e2e_gear_caption)"
  e2e_wait_mode options 5
  click image "$(e2e_rhythm_caption)"
  e2e_wait_mode rhythm 5
  click button Am
}

# Run 1: 1280 x 720, then resized to 800 x 480, full screen, and back.
e2e_start resized
to_rhythm_with_am
snapshot before 1280 720
xdotool windowsize "$(window_id)" 800 480
snapshot small 800 480
e2e_screenshot "$E2E_DIR/small.png"
same before.play small.play "the resize changed the play"
xdotool key F11
snapshot full 1280 720
grep -qx 'gui button 1172 0 108 108 Back' "$E2E_DIR/full.menus" ||
  e2e_fail "full screen did not lay the rhythm screen out at 1280 x 720"
same before.menus full.menus "full screen is not laid out as the start at 1280 x 720"
xdotool key F11
snapshot back 800 480
same small.menus back.menus "back from full screen, the window is not laid out as before"
same before.play back.play "full screen and back changed the play"
e2e_stop

# Run 2: a start at 800 x 480 with the same settings, to the same screen.
E2E_WIDTH=800 E2E_HEIGHT=480
e2e_start fresh
to_rhythm_with_am
snapshot fresh 800 480
e2e_stop
same fresh.menus small.menus "the resized window's menus differ from a start at 800 x 480"
near fresh.riders small.riders "the strip and chord buttons differ from a start at 800 x 480"
echo "e2e resize: 4 passed, 0 failed"
