#!/usr/bin/env bash
# plectrum's own JACK client as a JACK user meets it, on a private server: one client holding
# out_L, out_R, midi_in and midi_out, its audio on the system's playback ports unless told
# otherwise; notes sent to midi_in sound from their own frame of the period, as jack_midisine's
# do; the guitar's notes leave through midi_out; the server going away is said on stderr, on
# screen and in the options, and the client comes back with the server.
source "$(dirname "$0")/private_shm.sh"
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/midi_lib.sh"
e2e_setup "$1"
midi_setup
JACK_PROBE="${E2E_JACK_PROBE:?the JACK probe binary}"
PERIOD=256

own_lines() { grep -v '^CRITICAL:' "$E2E_DIR/$1.err" || true; }
connections() { jack_lsp -c 2>/dev/null | tr -d ' ' | paste -sd' '; }
has_connection() { grep -c -- "$1 $2" <<<"$(connections)" >/dev/null; }
said() { grep -c "$2" "$E2E_DIR/$1.err" >/dev/null; }

# ---- No server: the program says so once and runs silent ----
e2e_start noserver --audio-api jack --midi-api jack
e2e_wait_mode continue 30
e2e_stop
[ "$(own_lines noserver | head -n 1)" = "plectrum: no JACK server running; no sound until one starts" ] ||
  e2e_fail "stderr without a server: $(own_lines noserver)"

# ---- One client, its ports, and where they go ----
midi_start_jack "$PERIOD"
e2e_start none --audio-api jack --jack-connect none
e2e_wait_mode continue 30
ports=$(jack_lsp)
[ "$(grep -c '^plectrum:' <<<"$ports")" -eq 4 ] || e2e_fail "plectrum's ports: $(grep plectrum <<<"$ports" | paste -sd' ')"
for port in out_L out_R midi_in midi_out; do
  grep -cx "plectrum:$port" <<<"$ports" >/dev/null || e2e_fail "no port plectrum:$port"
done
[ "$(jack_lsp -c plectrum:out_L | wc -l)" -eq 1 ] || e2e_fail "--jack-connect none connected out_L: $(connections)"
e2e_stop

e2e_start jack --audio-api jack
e2e_wait_for 10 "out_L on system:playback_1" has_connection plectrum:out_L system:playback_1
has_connection plectrum:out_R system:playback_2 || e2e_fail "out_R not on playback_2: $(connections)"
[ -z "$(own_lines jack)" ] || e2e_fail "stderr with JACK: $(own_lines jack)"
e2e_continue_to_ready

# ---- Notes at their frame: the same notes to plectrum and jack_midisine, heard by a peer ----
midi_start_midisine
"$JACK_PROBE" 12 1 50 plectrum:midi_in=plectrum:out_L midisine:midi_in=midisine:audio_out \
  >"$E2E_DIR/probe" || e2e_fail "the JACK probe failed: $(cat "$E2E_DIR/probe")"
kill "$MIDISINE_PID"
# Per note, the frames plectrum's sound comes after jack_midisine's: its attack's first frames,
# never the rest of a period.
read -r heard near lo hi < <(awk '
  $1 == "latency" { d[$2, $3] = $4; seen[$3] = 1 }
  END {
    for (n in seen) if ((0, n) in d && (1, n) in d) {
      x = d[0, n] - d[1, n]; ++heard; if (x >= 0 && x <= 48) ++near
      if (lo == "" || x < lo) lo = x; if (hi == "" || x > hi) hi = x
    }
    print heard + 0, near + 0, lo, hi
  }' "$E2E_DIR/probe")
echo "notes at their frame: $near of $heard within 1 ms after jack_midisine's ($lo to $hi frames after)"
[ "$heard" -ge 8 ] || e2e_fail "only $heard notes heard from both: $(cat "$E2E_DIR/probe")"
[ $((near * 10)) -ge $((heard * 8)) ] || e2e_fail "notes not at their frame: $(cat "$E2E_DIR/probe")"

# ---- The guitar's own notes leave through midi_out ----
midi_listen 20
midi_mark
e2e_key Tab
sleep 0.5
[ "$(midi_heard)" = "$(printf '95 34 6e\n85 34 40')" ] || e2e_fail "MIDI out for Tab (the low E on channel 6): $(midi_heard | tr '\n' ',')"

# ---- The server goes away, and comes back ----
kill "$JACKD_PID"
wait "$JACKD_PID" 2>/dev/null || true
e2e_wait_for 10 "a line on stderr for the lost server" said jack "the JACK server has gone away"
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_scroll_to button "MIDI In = Off"
e2e_gui_centre button "MIDI Out = Off" >/dev/null || e2e_fail "MIDI Out not off with the server gone"
e2e_gui_centre button "Audio = Off (no JACK server)" >/dev/null || e2e_fail "audio not off with the server gone"
e2e_screenshot "$E2E_DIR/server_gone.png"
midi_start_jack "$PERIOD"
e2e_wait_for 10 "a line on stderr for the server back" said jack "the JACK server is back"
e2e_wait_for 10 "out_L on system:playback_1 again" has_connection plectrum:out_L system:playback_1
e2e_wait_for 5 "the MIDI rows back on plectrum's own port" \
  e2e_gui_centre button "MIDI In = plectrum (own port)"
e2e_gui_centre button "Audio = JACK (plectrum)" >/dev/null || e2e_fail "audio not back on the server"
kill -0 "$PLECTRUM_PID" || e2e_fail "plectrum ended with the server"
e2e_stop
echo "e2e jack: passed"
