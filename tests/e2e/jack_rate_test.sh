#!/usr/bin/env bash
# plectrum on a JACK server at 44.1 kHz, a rate other than its mixer's: its notes sound at their
# pitch and from their own frame of the period, as jack_midisine's do on the same server, and the
# options say the audio plays through JACK.
source "$(dirname "$0")/private_shm.sh"
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/midi_lib.sh"
e2e_setup "$1"
midi_setup
JACK_PROBE="${E2E_JACK_PROBE:?the JACK probe binary}"
PERIOD=256
RATE=44100

own_lines() { grep -v '^CRITICAL:' "$E2E_DIR/$1.err" || true; }

midi_start_jack "$PERIOD" "$RATE"
e2e_start rate --audio-api jack --jack-connect none
e2e_wait_mode continue 30
[ -z "$(own_lines rate)" ] || e2e_fail "stderr at $RATE Hz: $(own_lines rate)"
e2e_continue_to_ready

# ---- Notes held long enough to tune, to plectrum and jack_midisine alike ----
midi_start_midisine
"$JACK_PROBE" 20 0.5 1600 plectrum:midi_in=plectrum:out_L midisine:midi_in=midisine:audio_out \
  >"$E2E_DIR/probe" || e2e_fail "the JACK probe failed: $(cat "$E2E_DIR/probe")"
kill "$MIDISINE_PID"
grep -cx "rate $RATE" "$E2E_DIR/probe" >/dev/null || e2e_fail "the server not at $RATE Hz: $(cat "$E2E_DIR/probe")"
# Per note, the frames plectrum's sound comes after jack_midisine's (its attack's first frames,
# never the rest of a period), and plectrum's pitch error in cents.
read -r heard near lo hi tuned worst < <(awk '
  $1 == "latency" { d[$2, $3] = $4; seen[$3] = 1 }
  $1 == "pitch" && $2 == 0 { ++tuned; c = $4 < 0 ? -$4 : $4; if (c > worst) worst = c }
  END {
    for (n in seen) if ((0, n) in d && (1, n) in d) {
      x = d[0, n] - d[1, n]; ++heard; if (x >= 0 && x <= 44) ++near
      if (lo == "" || x < lo) lo = x; if (hi == "" || x > hi) hi = x
    }
    print heard + 0, near + 0, lo, hi, tuned + 0, worst + 0
  }' "$E2E_DIR/probe")
echo "at $RATE Hz: $near of $heard notes within 1 ms after jack_midisine's ($lo to $hi frames after);" \
  "$tuned tuned, the worst $worst cents off"
[ "$heard" -ge 8 ] || e2e_fail "only $heard notes heard from both: $(cat "$E2E_DIR/probe")"
[ $((near * 10)) -ge $((heard * 8)) ] || e2e_fail "notes not at their frame: $(cat "$E2E_DIR/probe")"
[ "$tuned" -ge 8 ] || e2e_fail "only $tuned notes tuned: $(cat "$E2E_DIR/probe")"
awk -v w="$worst" 'BEGIN { exit !(w <= 5) }' || e2e_fail "a note $worst cents off its pitch: $(cat "$E2E_DIR/probe")"

# ---- The options say where the sound goes ----
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_scroll_to button "MIDI In = plectrum (own port)"
e2e_gui_centre button "Audio = JACK (plectrum)" >/dev/null || e2e_fail "the audio row at $RATE Hz"
e2e_screenshot "$E2E_DIR/options.png"
e2e_stop
echo "e2e jack_rate: passed"
