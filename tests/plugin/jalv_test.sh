#!/usr/bin/env bash
# jalv runs the LV2 bundle on a private JACK server (dummy driver, no sound card): the probe
# plays a note to it and hears it at its pitch.
#   jalv_test.sh BUNDLE_PARENT PROBE
set -euo pipefail
# shellcheck source=../e2e/private_shm.sh
source "$(dirname "$0")/../e2e/private_shm.sh"
bundle_parent="${1:?the folder holding plectrum.lv2}"
probe="${2:?the JACK note probe}"
dir="$(mktemp -d /tmp/plectrum-jalv.XXXXXX)"

# One server name per build tree: JACK's table of servers in /dev/shm is small, and a server of
# the same name takes over the place of one that was killed outright.
JACK_DEFAULT_SERVER="plectrum-jalv-$(printf '%s' "$bundle_parent" | cksum | cut -d' ' -f1)"
export JACK_DEFAULT_SERVER
# Root in a container has no audio device to reserve through D-Bus.
export JACK_NO_AUDIO_RESERVATION=1
pid_file="/tmp/$JACK_DEFAULT_SERVER.pid"

teardown() {
  [ -n "${JALV_PID:-}" ] && kill "$JALV_PID" 2>/dev/null || true
  [ -n "${FEED_PID:-}" ] && kill "$FEED_PID" 2>/dev/null || true
  if [ -n "${JACKD_PID:-}" ]; then
    kill "$JACKD_PID" 2>/dev/null || true
    wait "$JACKD_PID" 2>/dev/null || true
    rm -f "$pid_file"
  fi
  rm -rf "$dir"
}
trap teardown EXIT

fail() {
  echo "jalv_test: $*" >&2
  for log in "$dir"/*.log; do
    echo "--- $log" >&2
    cat "$log" >&2
  done
  exit 1
}

# A run that was killed leaves its server running; end it by its pid.
stray=$(cat "$pid_file" 2>/dev/null || true)
if [ -n "$stray" ] && tr '\0' ' ' <"/proc/$stray/cmdline" 2>/dev/null | grep '^jackd ' >/dev/null; then
  kill "$stray" 2>/dev/null || true
  while kill -0 "$stray" 2>/dev/null; do sleep 0.1; done
fi

jackd --no-realtime -d dummy -r 48000 -p 1024 >"$dir/jackd.log" 2>&1 &
JACKD_PID=$!
echo "$JACKD_PID" >"$pid_file"
for _ in $(seq 100); do
  jack_lsp >/dev/null 2>&1 && break
  kill -0 "$JACKD_PID" 2>/dev/null || fail "the JACK server did not start"
  sleep 0.1
done
jack_lsp >/dev/null 2>&1 || fail "the JACK server did not answer"

# jalv reads commands from its standard input and quits at its end: keep it open.
mkfifo "$dir/commands"
sleep 600 >"$dir/commands" &
FEED_PID=$!
# A sanitizer build's plugin needs its runtimes loaded first into jalv, which is built without
# them; jalv's own leaks are not the plugin's.
preload=$(ldd "$bundle_parent/plectrum.lv2/plectrum.so" | awk '/lib(asan|ubsan)\.so/ { print $3 }' |
  paste -sd: -)
LD_PRELOAD="$preload" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  LV2_PATH="$bundle_parent" jalv -x -n plectrum-jalv urn:plectrum:guitar \
  <"$dir/commands" >"$dir/jalv.log" 2>&1 &
JALV_PID=$!

# The probe waits for jalv's ports itself, then plays A3 and listens.
"$probe" plectrum-jalv 57 >"$dir/probe.log" 2>&1 || fail "the note was not heard through jalv"
cat "$dir/probe.log"
kill -0 "$JALV_PID" 2>/dev/null || fail "jalv ended before the test did"
