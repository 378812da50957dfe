# MIDI for the end-to-end tests: a private JACK server with its dummy driver (no sound card, no
# sequencer needed), and the test client that plays to plectrum and listens to it.
# Source it after e2e_lib.sh; call midi_setup [NAME] once after e2e_setup.

# Each test has a server (and a pid file in /tmp) of its own, named for its script unless NAME
# says otherwise: tests that ran side by side under one name ended each other's servers as
# "stray" ones.
midi_setup() {
  MIDI_CLIENT="${E2E_MIDI_CLIENT:?the MIDI client binary}"
  # One server name per build tree and test. JACK's table of servers in /dev/shm has eight
  # places, and only a server of the same name takes over the place of one killed outright.
  JACK_DEFAULT_SERVER="plectrum-e2e-${1:-$(basename "$0" .sh)}-$(printf '%s' "$PLECTRUM" | cksum | cut -d' ' -f1)"
  export JACK_DEFAULT_SERVER
  JACKD_PID_FILE="/tmp/$JACK_DEFAULT_SERVER.pid"
  # Root in a container has no audio device to reserve through D-Bus, and no real-time rights.
  export JACK_NO_AUDIO_RESERVATION=1
  trap midi_teardown EXIT
  midi_end_stray_server
}

# A run of this test that was killed leaves its server running; the next one ends it by its pid.
midi_end_stray_server() {
  local pid
  pid=$(cat "$JACKD_PID_FILE" 2>/dev/null || true)
  if [ -n "$pid" ] && [[ "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" == "jackd "* ]]; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  rm -f "$JACKD_PID_FILE"
}

midi_start_jack() {  # [PERIOD [RATE]]
  # A long period leaves room on a busy machine: a client late for its cycle loses its MIDI.
  # (In step with its clients, --sync, the server takes seconds to end and to come back.)
  jackd --no-realtime -d dummy -r "${2:-48000}" -p "${1:-1024}" >>"$E2E_DIR/jackd.log" 2>&1 &
  JACKD_PID=$!
  echo "$JACKD_PID" >"$JACKD_PID_FILE"
  for _ in $(seq 50); do
    jack_lsp >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  cat "$E2E_DIR/jackd.log" >&2
  # JACK keeps a table of a few servers in /dev/shm; a server killed outright stays in it.
  grep -q "Too many servers" "$E2E_DIR/jackd.log" &&
    e2e_fail "JACK's server table in /dev/shm/jack-shm-registry is full of dead servers"
  e2e_fail "the JACK server did not start"
}

midi_teardown() {
  e2e_stop || true
  [ -n "${MIDI_LISTENER_PID:-}" ] && kill "$MIDI_LISTENER_PID" 2>/dev/null || true
  if [ -n "${JACKD_PID:-}" ]; then
    kill "$JACKD_PID" 2>/dev/null || true
    wait "$JACKD_PID" 2>/dev/null || true
    rm -f "$JACKD_PID_FILE"
  fi
  e2e_teardown
}

# midi_listen SECONDS [timed]: records what plectrum's MIDI output sends, into
# $E2E_DIR/midi_out (timed: each line begins with its milliseconds since the first).
midi_listen() {
  "$MIDI_CLIENT" listen plectrum "$@" >"$E2E_DIR/midi_out" 2>"$E2E_DIR/midi_listen.err" &
  MIDI_LISTENER_PID=$!
  e2e_wait_for 20 "the MIDI listener to connect to plectrum" midi_listener_connected
}

# The listener's port is up and connected (jack_lsp -c lists each connection under the port).
midi_listener_connected() {
  local connections
  connections=$(jack_lsp -c plectrum-test-listener:test 2>/dev/null || true)
  [ "$(wc -l <<<"$connections")" -ge 2 ]
}

# midi_start_midisine: jack_midisine, the minimal JACK synthesiser to measure beside, on the test's
# server, its pid in MIDISINE_PID once its ports are up.
midi_start_midisine() {
  jack_midisine >"$E2E_DIR/midisine.log" 2>&1 &
  MIDISINE_PID=$!
  e2e_wait_for 10 "jack_midisine's ports" midi_has_port midisine:audio_out
}

# midi_xruns: how many times the test's JACK server found a client late for its cycle; what a
# client sent in such a cycle is lost on the way.
midi_xruns() { grep -c 'XRun' "$E2E_DIR/jackd.log" || true; }

# midi_send STEP...: plays to plectrum's MIDI input (see midi_client.cpp for the steps).
midi_send() { "$MIDI_CLIENT" send plectrum "$@"; }

# The messages heard since the mark, one "STATUS DATA1 DATA2" a line.
midi_mark() { MIDI_MARK=$(wc -l <"$E2E_DIR/midi_out"); }
midi_heard() { tail -n +"$((MIDI_MARK + 1))" "$E2E_DIR/midi_out"; }

# The resident memory of plectrum in kilobytes.
midi_rss() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$PLECTRUM_PID/status"; }

# midi_has_port PORT: the private server lists that port (client:port).
midi_has_port() { grep -cx "$1" <<<"$(jack_lsp)" >/dev/null; }
