#!/usr/bin/env bash
# Taps shorter than a frame on the real program: a key and a click pressed and released inside
# one frame are heard and fade out within about a second as a short note does (the release is
# not lost, so the note does not ring on through its whole 3 s sample); and a burst of quick
# taps, each shorter than a frame, gives one note per tap.
# Usage: quick_taps_test.sh PLECTRUM_BINARY
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=e2e_lib.sh
source "$root/tests/e2e/e2e_lib.sh"
e2e_setup "$1"

tap() { python3 "$root/tests/e2e/xtest_tap.py" "$1"; }
onsets() { "$PROBE" "$AUDIO_FILE" --onsets 0.01; }
rms_at() { "$PROBE" "$AUDIO_FILE" "$1" "$2" | awk '{ print $2 }'; }

# expect_short_note WHAT: the last sound heard is loud at first and has stopped 1.3 s on (the
# release ends in silence; a note whose release was lost rings on to its sample's end, 3 s).
expect_short_note() {
  local start early late
  start=$(onsets | tail -n 1)
  [ -n "$start" ] || e2e_fail "$1 was not heard"
  early=$(rms_at "$start" 0.2)
  late=$(rms_at "$(awk -v s="$start" 'BEGIN { print s + 1.3 }')" 0.5)
  echo "e2e quick taps: $1: rms $early, 1.3 s on $late"
  awk -v e="$early" 'BEGIN { exit !(e > 0.01) }' || e2e_fail "$1 was too faint (rms $early)"
  awk -v l="$late" 'BEGIN { exit !(l < 1e-4) }' ||
    e2e_fail "$1 still rang 1.3 s on (rms $late after $early): its release was lost"
}

# A key and a click, each pressed and released in one go.
e2e_start taps
e2e_continue_to_ready
e2e_move $((E2E_WIDTH / 2)) 30
tap Tab
e2e_wait_notes 1 1.9
expect_short_note "a key tapped inside one frame"
read -r _ x y < <(e2e_visible_fret 3)
e2e_move "$x" "$y"
tap button
e2e_wait_notes 2 1.9
expect_short_note "a click inside one frame"
e2e_stop

# A burst: ten taps about 0.1 s apart, on two strings by turns. A short release makes each note fall
# silent before the next, so the recording tells them apart.
sqlite3 "$E2E_DIR/prefs.sqlite3" "INSERT OR REPLACE INTO preferences VALUES ('volumeReleaseStep', 0.5)"
e2e_start burst
e2e_continue_to_ready
e2e_move $((E2E_WIDTH / 2)) 30
for key in Tab e Tab e Tab e Tab e Tab e; do
  tap "$key"
  sleep 0.1
done
e2e_wait_audio 1
heard=$(onsets | wc -l)
[ "$heard" -eq 10 ] || e2e_fail "a burst of 10 quick taps gave $heard notes"
e2e_stop
echo "e2e quick taps: 3 passed, 0 failed"
