#!/usr/bin/env bash
# Kills timed inside a chord Save on the real program: the user sets a fret on the grid and
# clicks Save, and the program is killed with SIGKILL at moments around the button's release
# (a click here is a press, 80 ms, a release, about 130 ms after the pointer starts to move).
# The chord's name and row are one Save, so the file must hold both or neither, never half; a
# kill late enough must find the Save in the file. Each case is one kill, that many ms from the
# start of the click; it prints whether it found the Save whole, missing or half-saved. The last
# (400 ms) waits besides until the menus have taken the click, and gives the store's thread a
# quarter of a second more, so that on a busy machine too it comes after the Save.
# Usage: store_kill_test.sh PLECTRUM [DELAY_MS] (without a delay: each case in turn)
# ctest cases: 110 125 132 136 140 145 155 400
source "$(dirname "$0")/e2e_lib.sh"
if [ -z "${2:-}" ]; then
  for delay in 110 125 132 136 140 145 155 400; do bash "$0" "$1" "$delay" || exit 1; done
  exit 0
fi
delay="$2"
e2e_setup "$1"
PREFS="$E2E_DIR/prefs.sqlite3"

stored_keys() {
  sqlite3 "$PREFS" "SELECT count(*) FROM preferences WHERE key IN ('chordNames0', 'chordNotes0')"
}

e2e_start "kill-$delay"
e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm
e2e_click_gui button 'Edit\nGroup'
e2e_wait_mode chordMode
e2e_click_gui button "$(e2e_state | awk '$1 == "slot" && $2 == 0 { print $4 }')"
e2e_wait_mode editChord
e2e_click_gui image "$(e2e_state | awk '$1 == "gui" && $2 == "image" && $7 ~ /^texture:/ { print $7; exit }')"
e2e_wait_gui button Save
save=$(e2e_gui_centre button Save)
(
  sleep "$(awk -v ms="$delay" 'BEGIN { print ms / 1000 }')"
  [ "$delay" -lt 400 ] || exit 0
  kill -KILL "$PLECTRUM_PID"
) &
killer=$!
# shellcheck disable=SC2086
if [ "$delay" -lt 400 ]; then
  e2e_press_release $save
else
  e2e_click $save
  wait "$killer"
  sleep 0.25
  kill -KILL "$PLECTRUM_PID"
fi
wait "$PLECTRUM_PID" 2>/dev/null || true
PLECTRUM_PID=""
case "$(stored_keys)" in
  2) found="saved whole" ;;
  0) found="not saved yet" ;;
  *) found="half-saved" ;;
esac
[ "$(sqlite3 "$PREFS" 'PRAGMA integrity_check')" = ok ] || e2e_fail "kill at $delay ms damaged the file"
echo "e2e store kill: a kill $delay ms into the Save click found the chord $found"
[ "$found" != half-saved ] || e2e_fail "a kill at $delay ms left half a Save"
[ "$delay" -lt 400 ] || [ "$found" = "saved whole" ] || e2e_fail "a kill at $delay ms did not find the Save"
echo "e2e store kill $delay ms: 1 passed, 0 failed"
