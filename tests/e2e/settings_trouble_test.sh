#!/usr/bin/env bash
# The settings file in trouble while the program runs, tried as a user would: another program
# holds the lock at the start (the stored settings are read at once, the note says they are not
# being saved, and they land once the lock is gone); closing the window then asks first, and
# Keep Trying goes back, while the Exit button quits at once once all is saved; a Save's confirmation mark waits until the Save is in the file; Save Elsewhere puts
# every setting into a new file and quits; the file deleted mid-run is started anew with a note;
# a trigger that refuses every write is given up with a note.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
PREFS="$E2E_DIR/prefs.sqlite3"
export HOME="$E2E_DIR/home"  # where Save Elsewhere suggests its copy
mkdir -p "$HOME"
OUR_MARK=1347175747
trap 'touch "$E2E_DIR/release" 2>/dev/null; e2e_teardown' EXIT

badge() { e2e_state | sed -n 's/^badge //p'; }
stored() { sqlite3 "$PREFS" "SELECT value FROM preferences WHERE key = '$1'"; }

# wait_badge PATTERN SECONDS: until the note on screen matches.
wait_badge() {
  for _ in $(seq $(($2 * 10))); do
    case "$(badge)" in $1) return 0 ;; esac
    sleep 0.1
  done
  e2e_fail "the note on screen is '$(badge)', not '$1'"
}

# wait_button CAPTION SECONDS: until the button is on screen.
wait_button() {
  for _ in $(seq $(($2 * 10))); do
    [ -n "$(e2e_gui_centre button "$1")" ] && return 0
    sleep 0.1
  done
  e2e_fail "no button '$1' on screen (mode $(e2e_state | head -n 1))"
}

# The confirmation mark: the picture at the centre, a tenth of the height square.
mark_shown() {
  e2e_state | awk -v w="$E2E_WIDTH" -v h="$E2E_HEIGHT" '
    $1 == "gui" && $2 == "image" && $3 == int(w / 2 - h / 20) && $4 == int(h * 0.45) { found = 1 }
    END { exit !found }'
}

# Another program takes the write lock and keeps it until release_lock.
hold_lock() {
  rm -f "$E2E_DIR/release"
  (
    echo ".timeout 5000"
    echo "BEGIN IMMEDIATE;"
    while [ ! -e "$E2E_DIR/release" ] && [ -d "$E2E_DIR" ]; do sleep 0.1; done
    echo "COMMIT;"
  ) | sqlite3 "$PREFS" &
  LOCK_PID=$!
  for _ in $(seq 50); do
    sqlite3 "$PREFS" "BEGIN IMMEDIATE; ROLLBACK;" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  e2e_fail "could not take the settings file's lock"
}
release_lock() {
  touch "$E2E_DIR/release"
  wait "$LOCK_PID"
}

# wait_exit NAME: the program ends by itself, with status 0.
wait_exit() {
  for _ in $(seq 50); do
    kill -0 "$PLECTRUM_PID" 2>/dev/null || break
    sleep 0.1
  done
  local status=0
  wait "$PLECTRUM_PID" || status=$?
  PLECTRUM_PID=""
  [ "$status" -eq 0 ] || e2e_fail "$1: the program ended with status $status"
}

# Back to the top of the options, where their Exit is.
scroll_up() {
  xdotool mousemove --sync $((E2E_WIDTH / 2)) $((E2E_HEIGHT / 2))
  for _ in $(seq 30); do xdotool click 4; done
  sleep 0.2
}

open_options() {
  e2e_continue_to_ready
  e2e_click_gui image "$(e2e_gear_caption)"
  e2e_wait_mode options 5
}

# ---- A lock held at the start, and the question when quitting meanwhile ----
# Made by hand, with SQLite's own journal: turning it to plectrum's log needs the lock.
sqlite3 "$PREFS" "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
  INSERT INTO preferences VALUES ('twoHands', 'yes');"
hold_lock
e2e_start lock-at-start
wait_badge "Settings are not being saved (another program is using the settings file)*" 5
[ "$(e2e_setting twoHands)" = yes ] || e2e_fail "the stored settings were not read under the lock"
open_options
e2e_scroll_to button Off 1
e2e_click_gui button Off 1
[ "$(e2e_setting twoHands)" = no ] || e2e_fail "two-hands mode did not switch off"
# The window's close button, as a window manager sends it.
window_id=$(xdotool search --pid "$PLECTRUM_PID" | head -n 1)
[ -n "$window_id" ] || e2e_fail "no window of the program found"
python3 "$(dirname "$0")/close_window.py" "$window_id"
wait_button "Keep Trying" 5
e2e_state | grep -E "Not saved: .*twoHands" >/dev/null || e2e_fail "the question does not name the change"
e2e_screenshot "$E2E_DIR/quit-question.png"
kill -0 "$PLECTRUM_PID" 2>/dev/null || e2e_fail "the program quit without asking"
e2e_click_gui button "Keep Trying"
[ -z "$(e2e_gui_centre button "Keep Trying")" ] || e2e_fail "Keep Trying left the question up"
release_lock
wait_badge "Settings are saved again" 5
[ "$(stored twoHands)" = no ] || e2e_fail "the change did not land once the lock was gone"
[ "$(sqlite3 "$PREFS" "PRAGMA application_id")" = "$OUR_MARK" ] || e2e_fail "the file was not marked"
scroll_up
e2e_click_gui button Exit
e2e_wait_mode exit 5
e2e_click_gui button Exit
wait_exit lock-at-start

# ---- The confirmation mark waits for the Save; Save Elsewhere ----
e2e_start save-held
open_options
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
e2e_click_gui button 'Edit\nGroup'
e2e_wait_mode chordMode 5
hold_lock
e2e_click_gui button Save
for _ in $(seq 10); do
  ! mark_shown || e2e_fail "the confirmation mark showed while the Save was held back"
  sleep 0.1
done
release_lock
for _ in $(seq 50); do
  mark_shown && break
  sleep 0.1
done
mark_shown || e2e_fail "no confirmation mark once the Save landed"
[ -n "$(stored groupName0)" ] || e2e_fail "the Save is not in the file"

hold_lock
e2e_click_gui button Save
wait_badge "Settings are not being saved*" 5
e2e_click_gui button Exit
e2e_wait_mode exit 5
e2e_click_gui button Exit
wait_button "Save Elsewhere" 5
e2e_click_gui button "Save Elsewhere"
wait_button "Save And Quit" 5
e2e_screenshot "$E2E_DIR/save-elsewhere.png"
e2e_click_gui button "Save And Quit"
wait_exit save-held
release_lock
copy=$(find "$HOME" -name 'plectrum-settings-*.db')
[ -n "$copy" ] || e2e_fail "Save Elsewhere made no file in $HOME: $(cat "$E2E_DIR/save-held.err")"
grep -F "saved every setting to $copy" "$E2E_DIR/save-held.err" >/dev/null ||
  e2e_fail "stderr does not say where the copy is: $(cat "$E2E_DIR/save-held.err")"
[ "$(sqlite3 "$copy" "SELECT value FROM preferences WHERE key = 'twoHands'")" = no ] ||
  e2e_fail "the copy does not hold every setting"
[ -n "$(sqlite3 "$copy" "SELECT value FROM preferences WHERE key = 'groupName0'")" ] ||
  e2e_fail "the copy does not hold the Save"

# ---- The settings file deleted while the program runs ----
e2e_start deleted
open_options
e2e_scroll_to button On 1
rm "$PREFS"
e2e_click_gui button On 1
wait_badge "The settings file was deleted; a new one holds every setting" 5
e2e_screenshot "$E2E_DIR/deleted.png"
[ "$(stored twoHands)" = yes ] || e2e_fail "the change did not reach a new file"
[ -n "$(stored groupName0)" ] || e2e_fail "the new file does not hold the settings saved before"
e2e_stop

# ---- A trigger that refuses every write ----
sqlite3 "$PREFS" "CREATE TRIGGER no_insert BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'by policy'); END;
  CREATE TRIGGER no_update BEFORE UPDATE ON preferences BEGIN SELECT RAISE(ABORT, 'by policy'); END;"
e2e_start refused
open_options
e2e_scroll_to button Off 1
e2e_click_gui button Off 1
wait_badge "Changes to settings will not be kept: the settings file refuses changes (by policy)" 10
grep -F "gave up" "$E2E_DIR/refused.err" >/dev/null || e2e_fail "stderr does not say it gave up"
e2e_stop
[ "$(stored twoHands)" = yes ] || e2e_fail "a refused write reached the file"

echo "e2e settings trouble: 1 passed, 0 failed"
