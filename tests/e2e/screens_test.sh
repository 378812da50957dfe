#!/usr/bin/env bash
# The main screens as a user meets them, each photographed and checked for the scene and the
# menus actually being drawn. With E2E_SCREENSHOTS=DIR the pictures are kept there.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
shots="${E2E_SCREENSHOTS:-$E2E_DIR/shots}"
mkdir -p "$shots"
W=$E2E_WIDTH
H=$E2E_HEIGHT
checked=0

# shoot NAME: a screenshot whose scene area (the middle of the screen) and top bar both show
# more than a flat fill.
shoot() {
  e2e_screenshot "$shots/$1.png"
  e2e_expect_not_blank "$shots/$1.png" "$((W / 2))x$((H / 3))+$((W / 4))+$((H / 3))" 40 ||
    e2e_fail "the $1 screen shows no scene"
  e2e_expect_not_blank "$shots/$1.png" "${W}x$((H * 15 / 100))+0+0" 8 ||
    e2e_fail "the $1 screen shows no top bar"
  checked=$((checked + 1))
}

e2e_start_with_intro screens
e2e_wait_mode demo 10
sleep 3  # the intro photographed mid-turn
shoot intro
e2e_wait_mode continue 30
shoot continue
e2e_click 640 400
e2e_wait_mode ready 5
read -r _ x y < <(e2e_visible_fret 3)
e2e_click "$x" "$y"
shoot ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
shoot options
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
e2e_click_gui button Am
shoot rhythm
e2e_click_gui button 'Select\nGroup'
e2e_wait_mode groupMode 5
shoot group_list
e2e_click_gui button Back
e2e_wait_mode rhythm 5
e2e_click_gui button 'Edit\nGroup'
e2e_wait_mode chordMode 5
shoot group_editor
e2e_click_gui button "$(e2e_state | awk '$1 == "slot" && $2 == 1 { print $4 }')"
e2e_wait_mode editChord 5
shoot chord_editor
e2e_click_gui button 'Choose...'
e2e_wait_mode chooseChord 5
shoot chord_browser
e2e_stop
echo "e2e screens: $checked passed, 0 failed"
