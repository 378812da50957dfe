#!/usr/bin/env bash
# The name fields of the group and chord editors as a user types into them: a long song title is
# neither cut by opening the editor nor by saving it, Ctrl+A selects the whole name, a "|" typed
# at speed costs no key, a Backspace pressed and released within one frame still deletes, and a
# "|" typed mid-name leaves the cursor where it was.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
saints="When the Saints Go Marching In - Traditional"

# The caption of the first text field on screen.
field_text() {
  e2e_state | awk '$1 == "gui" && $2 == "field" {
    sub(/^gui field -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ /, ""); print; exit }'
}
stored() { sqlite3 "$E2E_DIR/prefs.sqlite3" "SELECT value FROM preferences WHERE key = '$1'"; }
field_is() { [ "$(field_text)" = "$1" ]; }
tap() { python3 "$(dirname "$0")/xtest_tap.py" "$1"; }

e2e_start names
e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
e2e_click_gui button 'Select\nGroup'
e2e_wait_mode groupMode 5
e2e_scroll_to button "56. $saints"
e2e_click_gui button "56. $saints"
[ "$(e2e_setting groupId)" = 55 ] || e2e_fail "group 56 was not chosen"
e2e_click_gui button Back
e2e_wait_mode rhythm 5
e2e_click_gui button 'Edit\nGroup'
e2e_wait_mode chordMode 5
[ "$(field_text)" = "$saints" ] || e2e_fail "the group editor opened with '$(field_text)'"
e2e_click_gui field "$saints"
[ "$(field_text)" = "$saints" ] || e2e_fail "a click into the field made it '$(field_text)'"
e2e_click_gui button Save
[ "$(stored groupName55)" = "$saints" ] || e2e_fail "Save stored '$(stored groupName55)'"

# The chord name field of slot 0: a "|" among keys typed fast, at several speeds so that some
# key lands in the frame right after the bar's.
e2e_click_gui button "$(e2e_state | awk '$1 == "slot" && $2 == 0 { print $4 }')"
e2e_wait_mode editChord 5
e2e_click_gui field "$(field_text)"
for delay in 10 20 30 40 60 80; do
  e2e_key ctrl+a BackSpace
  [ -z "$(field_text)" ] || e2e_fail "Ctrl+A and Backspace left '$(field_text)'"
  xdotool type --delay "$delay" 'ab|cdef'
  e2e_poll 5 field_is abcdef || e2e_fail "'ab|cdef' typed ${delay} ms apart gave '$(field_text)'"
done

# Backspace tapped three times, each press and its release in one go: three letters go.
e2e_key ctrl+a BackSpace
xdotool type --delay 20 abcde
e2e_poll 5 field_is abcde || e2e_fail "'abcde' typed gave '$(field_text)'"
for _ in 1 2 3; do tap BackSpace; done
e2e_poll 5 field_is ab || e2e_fail "three quick Backspace taps on 'abcde' left '$(field_text)'"

# A "|" typed at the start of a name: the keys after it follow it there.
e2e_key ctrl+a BackSpace
xdotool type --delay 80 XYZ
e2e_poll 5 field_is XYZ || e2e_fail "'XYZ' typed gave '$(field_text)'"
e2e_key Home
xdotool type --delay 80 'a|b'
e2e_poll 5 field_is abXYZ || e2e_fail "'a|b' typed at the start of XYZ gave '$(field_text)'"
e2e_click_gui button Save
e2e_stop
[ "$(stored chordNames1375)" = abXYZ ] || e2e_fail "the chord Save stored '$(stored chordNames1375)'"
[ "$(stored groupName55)" = "$saints" ] || e2e_fail "the group name changed to '$(stored groupName55)'"
echo "e2e name fields: 6 passed, 0 failed"
