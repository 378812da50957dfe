#!/usr/bin/env bash
# Another process holds the settings file's write lock while the user changes a setting: the
# window keeps drawing, says on screen that settings are not being saved, and once the lock is
# gone the change lands and the note says so, then goes. Prints the frame times of the run (from
# --stats) as figures; they are not checked here, the machine is shared. The program is then
# ended by SIGHUP, which must quit it cleanly.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
PREFS="$E2E_DIR/prefs.sqlite3"
LOCK_SECONDS=6

badge() { e2e_state | sed -n 's/^badge //p'; }
stored() { sqlite3 "$PREFS" "SELECT value FROM preferences WHERE key = '$1'"; }

# e2e_wait_badge PATTERN SECONDS: until the note on screen matches (an empty pattern: no note).
wait_badge() {
  for _ in $(seq $(($2 * 10))); do
    if [ -z "$1" ]; then
      [ -z "$(badge)" ] && return 0
    else
      case "$(badge)" in $1) return 0 ;; esac
    fi
    sleep 0.1
  done
  e2e_fail "the note on screen is '$(badge)', not '$1'"
}

e2e_start locked --stats "$E2E_DIR/stats"
e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_scroll_to button On 1
[ -z "$(badge)" ] || e2e_fail "a note before any trouble: $(badge)"

(
  echo "BEGIN IMMEDIATE;"
  sleep "$LOCK_SECONDS"
  echo "COMMIT;"
) | sqlite3 "$PREFS" &
LOCK_PID=$!
# Held once another writer cannot take the lock at once.
write_locked() { ! sqlite3 -cmd ".timeout 0" "$PREFS" "BEGIN IMMEDIATE; ROLLBACK;" 2>/dev/null; }
e2e_poll 10 write_locked || e2e_fail "the other process did not take the settings file's lock"
lock_start=$(date +%s.%N)
e2e_click_gui button On 1
e2e_click_gui button Off 1
e2e_click_gui button On 1
[ "$(e2e_setting twoHands)" = yes ] || e2e_fail "two-hands mode did not switch on"
wait_badge "Settings are not being saved (another program is using the settings file)*" 3
e2e_screenshot "$E2E_DIR/locked.png"
[ "$(stored twoHands)" != yes ] || e2e_fail "the change landed through a held lock"

wait "$LOCK_PID"
wait_badge "Settings are saved again" 5
[ "$(stored twoHands)" = yes ] || e2e_fail "the change did not land once the lock was gone"
lock_end=$(date +%s.%N)
wait_badge "" 8
grep -qF "keeping the changes and trying again" "$E2E_DIR/locked.err" ||
  e2e_fail "stderr did not say the changes are kept: $(cat "$E2E_DIR/locked.err")"
grep -qF "again" "$E2E_DIR/locked.err" || e2e_fail "stderr did not say settings are saved again"

# A hang-up ends the program as SIGTERM does: a clean exit that folds the log into the file.
kill -HUP "$PLECTRUM_PID"
status=0
wait "$PLECTRUM_PID" || status=$?
PLECTRUM_PID=""
[ "$status" -eq 0 ] || e2e_fail "SIGHUP ended the program with status $status"
[ ! -e "$PREFS-wal" ] || e2e_fail "SIGHUP left $PREFS-wal behind"

figure() { awk -v key="$1" '$1 == key { print $2 }' "$E2E_DIR/stats"; }
echo "e2e store lock: lock held ${LOCK_SECONDS}s ($(awk -v a="$lock_start" -v b="$lock_end" \
  'BEGIN { printf "%.1f", b - a }')s from the first held change to its landing);" \
  "frames $(figure frames), frame time p99 $(figure frame_wall_ms_p99) ms," \
  "max $(figure frame_wall_ms_max) ms, frames over 50 ms: $(figure frames_over_50ms)"
echo "e2e store lock: 1 passed, 0 failed"
