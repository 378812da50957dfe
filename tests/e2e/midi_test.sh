#!/usr/bin/env bash
# MIDI in and out as a user's other music software sees it, on a private JACK server: without
# any MIDI system the program says so once and plays on; notes sent in are heard at their pitch
# and loudness; frets and keys come out as note on and off on their strings' channels; a flood
# neither stops the sound nor grows memory; quitting ends every note.
source "$(dirname "$0")/private_shm.sh"
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/midi_lib.sh"
e2e_setup "$1"
midi_setup

# heard_lines N: the listener has heard at least N messages since the mark (polled).
heard_lines() { [ "$(midi_heard | wc -l)" -ge "$1" ]; }

# What the program wrote on stderr, without the disk audio driver's notices.
own_lines() { grep -v '^CRITICAL:' "$E2E_DIR/$1.err" || true; }

# ---- No MIDI system: one line, and the guitar still works ----
e2e_start nomidi --midi-api jack
e2e_wait_mode continue
e2e_stop
[ "$(own_lines nomidi)" = "plectrum: no MIDI (no JACK server running); running without MIDI" ] ||
  e2e_fail "stderr without MIDI: $(own_lines nomidi)"

# ---- With JACK: plectrum's own ports ----
midi_start_jack
e2e_start midi --midi-api jack
ports=$(jack_lsp)
grep -q "plectrum" <<<"$ports" || e2e_fail "no plectrum ports on JACK: $(jack_lsp | tr '\n' ' ')"
[ -z "$(own_lines midi)" ] || e2e_fail "stderr with MIDI: $(own_lines midi)"
midi_listen 90
e2e_continue_to_ready

# MIDI in: E3 (MIDI 52) loud, the same softly, then A3 (57); each held, then let go.
midi_send on 52 110 wait 700 off 52 wait 1300 on 52 55 wait 700 off 52 wait 1300 \
  on 57 90 wait 700 off 57 wait 1300

# The neck shows a MIDI note while it sounds: G#3 at fret 4 of the top string, in view.
midi_send on 68 100
e2e_poll 10 e2e_state_has 'message S. 6\\nG#3' || e2e_fail "MIDI G#3 shown as: $(e2e_state | sed -n 2p)"
e2e_screenshot "$E2E_DIR/midi_marker.png"
midi_send off 68 wait 1300

# MIDI out: a fret of string 1, then Tab (E2 on string 1) and E (A2 on string 2), on their
# channels in guitar order: the low E on channel 6, the A string on 5.
midi_mark
read -r fret x y < <(e2e_visible_fret 1)
[ -n "$fret" ] || e2e_fail "no fret of string 1 on screen"
e2e_click "$x" "$y"
e2e_poll 10 heard_lines 2 || true  # each step's on and off before the next, or the check fails
e2e_key Tab
e2e_poll 10 heard_lines 4 || true
e2e_key e
e2e_poll 10 heard_lines 6 || true
fret_note=$(printf '%02x' $((36 + fret)))
expected="95 $fret_note 6e
85 $fret_note 40
95 34 6e
85 34 40
94 39 6e
84 39 40"
[ "$(midi_heard)" = "$expected" ] || e2e_fail "MIDI out for fret, Tab, E: $(midi_heard | tr '\n' ',')"

# A note cut by the next one on its string ends first: the fret of string 1 held down, then Tab.
midi_mark
xdotool mousemove --sync "$x" "$y" mousedown 1
sleep 0.2
e2e_key Tab
sleep 0.2
xdotool mouseup 1
sleep 0.5
expected="95 $fret_note 6e
85 $fret_note 40
95 34 6e
85 34 40"
[ "$(midi_heard)" = "$expected" ] || e2e_fail "MIDI out for a cut note: $(midi_heard | tr '\n' ',')"

# With legato on, Tab held, then 1 (F2, also string 1): a hammer-on, the semitone sent as a
# pitch bend on the string's channel (a quarter of the two-semitone range up), and one note off
# with the last key. The string's next note starts level again.
e2e_switch_row Legato On legato yes
midi_mark
xdotool keydown Tab
sleep 0.2
xdotool keydown 1
sleep 0.2
xdotool keyup Tab keyup 1
e2e_poll 10 heard_lines 4 || true
e2e_key Tab
e2e_poll 10 heard_lines 6 || true
expected="95 34 6e
e5 00 60
85 34 40
e5 00 40
95 34 6e
85 34 40"
[ "$(midi_heard)" = "$expected" ] || e2e_fail "MIDI out for a hammer-on: $(midi_heard | tr '\n' ',')"

# The options window's MIDI rows: one channel for every string, the low E first, input's
# string by channel; all kept in the settings.
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_scroll_to button "MIDI Base Channel = 1"
e2e_screenshot "$E2E_DIR/midi_rows.png"
e2e_gui_centre button "MIDI In = plectrum (own port)" >/dev/null || e2e_fail "no MIDI In row"
e2e_click_gui button "1"
e2e_click_gui button "Low E First"
e2e_click_gui button "By Channel"
e2e_scroll_to button "Back" 2
e2e_click_gui button "Back" 2
e2e_wait_mode ready 5
midi_mark
e2e_key e
e2e_poll 10 heard_lines 2 || true
[ "$(midi_heard)" = "$(printf '90 39 6e\n80 39 40')" ] ||
  e2e_fail "string 2 on one channel: $(midi_heard | tr '\n' ',')"

# Strum velocity: rhythm guitar's A chord strummed down the strip slowly, then fast. The notes
# go out with the velocity the speed gave them, and the fast strum is heard louder.
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_pointer_to $((E2E_WIDTH / 2)) $((E2E_HEIGHT / 2))
e2e_wheel 4 40  # back to the top, where the window was left low
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
strip_names=(- 4 9 14 19 23 28)  # the strip colliders, named as fret 0 of each string
# strum_down SECONDS_BETWEEN_STRINGS: the whole stroke in one xdotool, its points found first,
# so a busy machine slows neither strum more than the other.
strum_down() {
  local steps=() s
  for s in 1 2 3 4 5 6; do
    # shellcheck disable=SC2207  # "x y", split on purpose
    steps+=(mousemove --sync $(e2e_pick_centre $((s + 6)) "${strip_names[$s]}"))
    [ "$s" -eq 1 ] && steps+=(mousedown 1)
    [ "$s" -lt 6 ] && [ "$1" != 0 ] && steps+=(sleep "$1")
  done
  xdotool "${steps[@]}" mouseup 1
}
strum_velocities() {
  local status note velocity
  midi_heard | while read -r status note velocity; do
    [ "$status" = 90 ] && printf '%d ' $((16#$velocity))
  done
}
midi_mark
strum_start[0]=$(e2e_recorded_seconds)
strum_down 0.15
sleep 2.5
slow=$(strum_velocities)
midi_mark
strum_start[1]=$(e2e_recorded_seconds)
strum_down 0
sleep 2.5
fast=$(strum_velocities)
echo "strum velocities: slow $slow, fast $fast"
slow_mean=$(echo "$slow" | awk '{ for (i = 1; i <= NF; ++i) t += $i; print NF ? t / NF : 0 }')
fast_mean=$(echo "$fast" | awk '{ for (i = 1; i <= NF; ++i) t += $i; print NF ? t / NF : 0 }')
# A string whose chord note was the last one played is passed over by a moving finger.
[ "$(echo "$slow" | wc -w)" -ge 4 ] && [ "$(echo "$fast" | wc -w)" -ge 4 ] ||
  e2e_fail "a strum of A should send its notes: slow '$slow', fast '$fast'"
awk -v a="$slow_mean" -v b="$fast_mean" 'BEGIN { exit !(b >= a + 30) }' ||
  e2e_fail "the fast strum's velocity $fast_mean is not well above the slow one's $slow_mean"

# A flood of 10,000 messages in a second; then a note still sounds at once.
rss_before=$(midi_rss)
bytes_before=$(stat -c %s "$AUDIO_FILE")
seconds_before=$(e2e_elapsed)
midi_send flood 5000 1.0
sleep 1.5
rss_after=$(midi_rss)
bytes_after=$(stat -c %s "$AUDIO_FILE")
seconds_after=$(e2e_elapsed)
kill -0 "$PLECTRUM_PID" || e2e_fail "plectrum died in the flood"
recorded=$(awk -v b="$((bytes_after - bytes_before))" -v t0="$seconds_before" -v t1="$seconds_after" \
  'BEGIN { printf "%.2f", b / (48000 * 8) / (t1 - t0) }')
echo "flood: audio ran at $recorded x real time; resident memory $rss_before -> $rss_after kB"
awk -v r="$recorded" 'BEGIN { exit !(r > 0.8) }' || e2e_fail "the audio stalled in the flood"
# AddressSanitizer holds freed memory back in its quarantine, so there resident memory grows with
# any churn and says nothing of a leak (LeakSanitizer checks those at exit instead).
libraries=$(ldd "$PLECTRUM")
if grep -q libasan <<<"$libraries"; then
  echo "flood: memory bound not checked on an AddressSanitizer build"
else
  [ "$((rss_after - rss_before))" -lt 4096 ] || e2e_fail "memory grew by $((rss_after - rss_before)) kB"
fi
midi_send on 64 110 wait 700 off 64 wait 1300

# Quitting ends every note on every string's channel.
midi_mark
e2e_stop
e2e_poll 5 heard_lines 6 || true
heard=$(midi_heard)
for channel in 0 1 2 3 4 5; do
  grep -qx "b$channel 7b 00" <<<"$heard" || e2e_fail "no All Notes Off on channel $((channel + 1))"
done

stored=$(sqlite3 "$E2E_DIR/prefs.sqlite3" "SELECT value FROM preferences WHERE key = 'midiChannelPerString'")
[ "$stored" = "no" ] || e2e_fail "the channel mode was stored as '$stored'"
stored=$(sqlite3 "$E2E_DIR/prefs.sqlite3" \
  "SELECT group_concat(key || '=' || value, ' ') FROM (SELECT key, value FROM preferences
   WHERE key IN ('midiOutStringOrder', 'midiInStringChoice') ORDER BY key)")
[ "$stored" = "midiInStringChoice=channel midiOutStringOrder=lowFirst" ] ||
  e2e_fail "the string order and input's choice were stored as '$stored'"

# What was heard: the notes sent in, at their pitch and loudness.
mapfile -t onsets < <("$PROBE" "$AUDIO_FILE" --onsets 0.003)
echo "onsets: ${onsets[*]}"
[ "${#onsets[@]}" -ge 5 ] || e2e_fail "expected five sounds in the audio, heard ${#onsets[@]}"
declare -a levels
for i in 0 1 2; do
  start=$(awk -v t="${onsets[$i]}" 'BEGIN { print t + 0.05 }')
  read -r rms f0 < <(e2e_pitch_after "$start" 0.4)
  want=$([ "$i" -eq 2 ] && echo 220.00 || echo 164.81)
  echo "MIDI note $i: onset ${onsets[$i]} s, rms $rms, f0 $f0 Hz (want $want)"
  e2e_expect_pitch "$f0" "$want" 0.02
  levels[$i]=$rms
done
# Velocity 55 against 110 is a quarter of the gain.
ratio=$(awk -v a="${levels[1]}" -v b="${levels[0]}" 'BEGIN { printf "%.3f", a / b }')
echo "velocity 55 / 110: level ratio $ratio (gain 0.25)"
awk -v r="$ratio" 'BEGIN { exit !(r > 0.18 && r < 0.33) }' || e2e_fail "velocity ratio $ratio"
# The two strums as heard: the first sound after each began.
for i in 0 1; do
  onset=$(printf '%s\n' "${onsets[@]}" | awk -v t="${strum_start[$i]}" '$1 >= t - 0.05 { print; exit }')
  read -r strum_rms[$i] _ < <(e2e_pitch_after "$onset" 0.3)
done
loudness=$(awk -v a="${strum_rms[0]}" -v b="${strum_rms[1]}" 'BEGIN { printf "%.2f", b / a }')
echo "strums began at ${strum_start[*]} s of the recording"
echo "strums heard: slow rms ${strum_rms[0]}, fast rms ${strum_rms[1]}: $loudness x"
awk -v r="$loudness" 'BEGIN { exit !(r > 1.5) }' || e2e_fail "the fast strum is only $loudness x as loud"
last=$((${#onsets[@]} - 1))
start=$(awk -v t="${onsets[$last]}" 'BEGIN { print t + 0.05 }')
read -r rms f0 < <(e2e_pitch_after "$start" 0.4)
echo "after the flood: rms $rms, f0 $f0 Hz (want 329.63)"
e2e_expect_pitch "$f0" 329.63 0.02

# A port of the system chosen by a part of its name: a sequencer looping E3 (MIDI 64), 1.5 s on
# in every 2 s.
jack_midiseq loopseq 96000 0 64 72000 >"$E2E_DIR/midiseq.log" 2>&1 &
MIDISEQ_PID=$!
sleep 0.5
"$PLECTRUM" --list-midi --midi-api jack >"$E2E_DIR/list" 2>&1 || e2e_fail "--list-midi: $(cat "$E2E_DIR/list")"
grep -q "^  [0-9]*  loopseq:out$" "$E2E_DIR/list" || e2e_fail "--list-midi said: $(cat "$E2E_DIR/list")"
e2e_start named --midi-api jack --midi-in loopseq --midi-out off
sleep 6
e2e_stop
kill "$MIDISEQ_PID"
onset=$("$PROBE" "$AUDIO_FILE" --onsets 0.003 | head -n 1)
[ -n "$onset" ] || e2e_fail "nothing heard from loopseq"
[ -z "$(own_lines named)" ] || e2e_fail "stderr with a named port: $(own_lines named)"
# Windows that hold a restrike may mishear the octave; most of them hear the note.
right=0
for after in 0.1 0.5 0.9 1.3 2.1; do
  at=$(awk -v t="$onset" -v d="$after" 'BEGIN { print t + d }')
  read -r rms f0 < <(e2e_pitch_after "$at" 0.2)
  echo "from loopseq at $at s: rms $rms, f0 $f0 Hz (want 329.63)"
  awk -v f="$f0" 'BEGIN { d = f / 329.63 - 1; exit !(d < 0.02 && d > -0.02) }' && right=$((right + 1))
done
[ "$right" -ge 3 ] || e2e_fail "the note from loopseq was heard in $right of 5 windows"
echo "e2e midi: passed"
