#!/usr/bin/env bash
# plectrum in an NSM session, under a small session manager of the test's own
# (tests/e2e/nsm_server.py, on python3-liblo) and a private JACK server: it announces itself,
# keeps its settings and takes in the session's folder and names its JACK client for the client
# id; a save is answered once the settings are in the file; SIGTERM ends it cleanly. A session
# path it cannot use leaves it running outside the session.
source "$(dirname "$0")/private_shm.sh"
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/midi_lib.sh"
e2e_setup "$1"
midi_setup
NSM_SERVER="$(dirname "$0")/nsm_server.py"

heard() { grep -c -- "$1" "$E2E_DIR/nsm.log" >/dev/null; }
stored() { sqlite3 "$1" "SELECT value FROM preferences WHERE key = '$2'" 2>/dev/null; }

# start_session NAME SESSION_PATH: the session manager, and plectrum started by it.
start_session() {
  rm -f "$E2E_DIR/nsm.in"
  mkfifo "$E2E_DIR/nsm.in"
  /usr/bin/python3 -u "$NSM_SERVER" "$2" nTEST <"$E2E_DIR/nsm.in" >"$E2E_DIR/nsm.log" 2>&1 &
  NSM_PID=$!
  exec 7>"$E2E_DIR/nsm.in"
  e2e_wait_for 5 "the session manager's URL" heard "^url "
  NSM_URL=$(awk '$1 == "url" { print $2 }' "$E2E_DIR/nsm.log") e2e_start "$1"
}
end_session() {
  exec 7>&-
  wait "$NSM_PID" 2>/dev/null || true
}

midi_start_jack 256
session="$E2E_DIR/session/plectrum.nTEST"
start_session nsm "$session"
heard "^announce Plectrum : plectrum 1 2 $PLECTRUM_PID$" || e2e_fail "the announce: $(cat "$E2E_DIR/nsm.log")"
e2e_wait_for 10 "the answer to the open" heard "^reply /nsm/client/open OK$"
[ -f "$session/settings.db" ] || e2e_fail "no settings file in the session: $(ls -R "$E2E_DIR/session")"
[ ! -e "$E2E_DIR/prefs.sqlite3" ] || e2e_fail "--prefs was used in place of the session's file"
e2e_wait_for 10 "the JACK client named for the client id" midi_has_port nTEST:out_L
midi_has_port nTEST:midi_in || e2e_fail "no nTEST:midi_in: $(jack_lsp | paste -sd' ')"

e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5

# A take goes into the session's folder.
e2e_scroll_to button "Record What You Play"
e2e_click_gui button "Record What You Play"
sleep 0.5
e2e_click_gui button "Stop Recording"
shopt -s nullglob
takes=("$session"/takes/plectrum\ *.wav)
[ "${#takes[@]}" -eq 1 ] || e2e_fail "expected one take in the session's takes folder: $(ls -R "$session")"

# A setting changed, then a save at once: the answer comes once it is in the session's file.
e2e_scroll_to button "MIDI Out Channels"
e2e_click_gui button "1"
echo save >&7
e2e_wait_for 10 "the answer to the save" heard "^reply /nsm/client/save OK$"
[ "$(stored "$session/settings.db" midiChannelPerString)" = no ] ||
  e2e_fail "the save was answered before the setting was in the file"

# SIGTERM, as the session manager ends its clients: a clean exit (e2e_stop checks the status).
e2e_stop
end_session
[ "$(grep -v '^CRITICAL:' "$E2E_DIR/nsm.err")" = "" ] || e2e_fail "stderr in the session: $(cat "$E2E_DIR/nsm.err")"

# A session path with ".." in it is refused; plectrum runs outside the session.
start_session escape "$E2E_DIR/session/../escape"
e2e_wait_for 10 "the refused open" heard "^error /nsm/client/open "
e2e_wait_mode continue 30
grep -c "cannot join the session" "$E2E_DIR/escape.err" >/dev/null || e2e_fail "stderr: $(cat "$E2E_DIR/escape.err")"
[ ! -e "$E2E_DIR/escape" ] || e2e_fail "the refused path was made"
[ -f "$E2E_DIR/prefs.sqlite3" ] || e2e_fail "outside the session the settings go to --prefs"
e2e_stop
end_session
echo "e2e session: passed"
