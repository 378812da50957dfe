#!/usr/bin/env bash
# What the user sets and saves comes back after a restart: an option, and a chord edited on the
# fret grid and saved (also in --list-chords).
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"

# Run 1: two-hands mode on, from the options window.
e2e_start first
e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_scroll_to button On 1
e2e_click_gui button On 1
[ "$(e2e_setting twoHands)" = yes ] || e2e_fail "two-hands mode did not switch on"
e2e_stop

# Run 2: the option is back. Edit chord 1 of the group: string 1 to fret 23, and save it.
e2e_start second
e2e_wait_mode continue 30
[ "$(e2e_setting twoHands)" = yes ] || e2e_fail "two-hands mode was not kept"
e2e_click 640 400
e2e_wait_mode ready 5
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
e2e_click_gui button 'Edit\nGroup'
e2e_wait_mode chordMode 5
first_chord=$(e2e_state | awk '$1 == "slot" && $2 == 0 { print $4 }')
e2e_click_gui button "$first_chord"
e2e_wait_mode editChord 5
# The fret grid's first free cell of row 0 is fret 23 of string 1.
e2e_click_gui image "$(e2e_state | awk '$1 == "gui" && $2 == "image" && $7 ~ /^texture:/ { print $7; exit }')"
e2e_click_gui button Save
e2e_stop

saved=$("$PLECTRUM" --list-chords --prefs "$E2E_DIR/prefs.sqlite3" | awk -F'\t' '$1 == 0 { print $4 }')
case "$saved" in
  23\|*) ;;
  *) e2e_fail "--list-chords shows chord 1 as '$saved', not the saved edit" ;;
esac

# Run 3: the saved chord is back in the group.
e2e_start third
e2e_wait_mode continue 30
row=$(e2e_state | awk '$1 == "slot" && $2 == 0 { print $3 }')
[ "$row" = "$saved" ] || e2e_fail "chord 1 came back as '$row', saved as '$saved'"
e2e_stop
echo "e2e persistence: 3 passed, 0 failed"
