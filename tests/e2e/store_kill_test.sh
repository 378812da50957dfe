#!/usr/bin/env bash
# Kills timed inside a chord Save on the real program: the user sets a fret on the grid and
# clicks Save, and the program is killed with SIGKILL at moments around the button's release
# (a click here is a press, 80 ms, a release, about 130 ms after the pointer starts to move).
# The chord's name and row are one Save, so the file must hold both or neither, never half; a
# kill late enough must find the Save in the file. Prints how many kills found the Save whole,
# missing and half-saved.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
PREFS="$E2E_DIR/prefs.sqlite3"
DELAYS_MS=(110 125 132 136 140 145 155 400)  # from the start of the click

stored_keys() {
  sqlite3 "$PREFS" "SELECT count(*) FROM preferences WHERE key IN ('chordNames0', 'chordNotes0')"
}

# The centre of a control once it is on screen (the machine may be slow to draw it).
wait_gui() {
  local at=""
  for _ in $(seq 100); do
    at=$(e2e_gui_centre "$@")
    [ -n "$at" ] && break
    sleep 0.1
  done
  echo "$at"
}

whole=0
missing=0
half=0
for delay in "${DELAYS_MS[@]}"; do
  rm -f "$PREFS" "$PREFS-wal" "$PREFS-shm"
  e2e_start "kill-$delay"
  e2e_continue_to_ready
  e2e_click_gui image "$(e2e_gear_caption)"
  e2e_wait_mode options 15
  e2e_click_gui image "$(e2e_rhythm_caption)"
  e2e_wait_mode rhythm 15
  e2e_click_gui button 'Edit\nGroup'
  e2e_wait_mode chordMode 15
  e2e_click_gui button "$(e2e_state | awk '$1 == "slot" && $2 == 0 { print $4 }')"
  e2e_wait_mode editChord 15
  e2e_click_gui image "$(e2e_state | awk '$1 == "gui" && $2 == "image" && $7 ~ /^texture:/ { print $7; exit }')"
  save=$(wait_gui button Save)
  [ -n "$save" ] || e2e_fail "no Save button in the chord editor (mode $(e2e_state | head -n 1))"
  (
    sleep "$(awk -v ms="$delay" 'BEGIN { print ms / 1000 }')"
    kill -KILL "$PLECTRUM_PID"
  ) &
  # shellcheck disable=SC2086
  e2e_click $save
  wait "$PLECTRUM_PID" 2>/dev/null || true
  PLECTRUM_PID=""
  case "$(stored_keys)" in
    2) whole=$((whole + 1)) ;;
    0) missing=$((missing + 1)) ;;
    *) half=$((half + 1)) ;;
  esac
  [ "$(sqlite3 "$PREFS" 'PRAGMA integrity_check')" = ok ] || e2e_fail "kill at $delay ms damaged the file"
done

echo "e2e store kill: ${#DELAYS_MS[@]} kills ${DELAYS_MS[0]}-${DELAYS_MS[-1]} ms into the Save click: $whole saved whole," \
  "$missing not saved yet, $half half-saved"
[ "$half" -eq 0 ] || e2e_fail "$half kills left half a Save"
[ "$whole" -gt 0 ] || e2e_fail "no kill found the Save in the file, not even the latest"
echo "e2e store kill: 1 passed, 0 failed"
