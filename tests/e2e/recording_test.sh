#!/usr/bin/env bash
# Recording what is played, as a user does it: --record refusing, before any window, a name that
# is taken or no place for a new file; --record from the start with the program killed mid-take
# (both files stay readable and hold the notes at their pitches and times, and the MIDI file on
# disk holds each note well within half a second of its playing), the play
# screen's record button, which ends the take it started as the badge does, the line naming the
# saved take, the badge clear of the editors' name fields, the options' record row with a folder
# that cannot be written (one line on screen and on stderr), and the guitar choice kept across a
# restart.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
TAKE_PROBE="${E2E_TAKE_PROBE:?the take probe binary}"

# ---- --record refuses at once what it must not write over or open, and a missing folder ----
mkfifo "$E2E_DIR/pipe.wav"
echo "an old take" >"$E2E_DIR/old.wav"
echo "a song" >"$E2E_DIR/song.mid"
mkdir "$E2E_DIR/folder.wav"
refusals=(
  "$E2E_DIR/pipe.wav|there is a FIFO there already"
  "$E2E_DIR/old.wav|there is a file there already"
  "/dev/null|there is a character device there already"
  "$E2E_DIR/folder.wav|there is a folder there already"
  "$E2E_DIR/no/such/take.wav|its folder $E2E_DIR/no/such does not exist"
  "$E2E_DIR/song.wav|where its MIDI file goes"
)
for refusal in "${refusals[@]}"; do
  path="${refusal%%|*}"
  status=0
  timeout 10 "$PLECTRUM" --no-ads --prefs "$E2E_DIR/refusal.db" --record "$path" \
    >"$E2E_DIR/refusal.out" 2>"$E2E_DIR/refusal.err" || status=$?
  [ "$status" -eq 2 ] || e2e_fail "--record $path exited with $status, not 2: $(cat "$E2E_DIR/refusal.err")"
  [ "$(wc -l <"$E2E_DIR/refusal.err")" -eq 1 ] && grep -F "${refusal#*|}" "$E2E_DIR/refusal.err" >/dev/null ||
    e2e_fail "--record $path said: $(cat "$E2E_DIR/refusal.err")"
done
[ "$(cat "$E2E_DIR/old.wav")" = "an old take" ] && [ "$(cat "$E2E_DIR/song.mid")" = "a song" ] ||
  e2e_fail "--record wrote over a file"
[ ! -e /dev/null.mid ] && [ ! -e "$E2E_DIR/pipe.mid" ] && [ ! -e "$E2E_DIR/song.wav" ] ||
  e2e_fail "--record made a file beside one it refused"

# ---- --record, then a kill in the middle of the take ----
take="$E2E_DIR/killed take.wav"
# notes_on_disk N: what a kill now would leave holds N notes.
notes_on_disk() {
  local found
  found=$("$TAKE_PROBE" "${take%.wav}.mid" | grep -c '^on ' || true)
  [ "$found" -eq "$1" ] || e2e_fail "the MIDI file on disk holds $found notes, $1 played"
}
e2e_start killed --record "$take"
e2e_continue_to_ready
e2e_key Tab  # E2 on string 1: MIDI 52, 164.81 Hz
# The MIDI file is rewritten on the take's writer thread every 100 ms: 0.4 s after a key, a kill
# must find the note on disk.
sleep 0.4
notes_on_disk 1
e2e_wait_quiet
e2e_key o  # G#3 on string 4: MIDI 68, 415.30 Hz
sleep 0.4
notes_on_disk 2
e2e_wait_notes 2 1.5
kill -KILL "$PLECTRUM_PID"
wait "$PLECTRUM_PID" 2>/dev/null || true
PLECTRUM_PID=""

read -r _ frames _ < <("$TAKE_PROBE" "$take" "$E2E_DIR/killed-take.raw") ||
  e2e_fail "the killed take's WAV cannot be read"
[ "$frames" -gt 48000 ] || e2e_fail "the killed take holds only $frames frames"
mapfile -t notes < <("$TAKE_PROBE" "${take%.wav}.mid") || e2e_fail "the killed take's MIDI cannot be read"
[ "${#notes[@]}" -eq 2 ] || e2e_fail "expected two notes in the MIDI file, found: ${notes[*]}"
AUDIO_FILE="$E2E_DIR/killed-take.raw"
mapfile -t onsets < <("$PROBE" "$AUDIO_FILE" --onsets 0.01)
[ "${#onsets[@]}" -ge 2 ] || e2e_fail "expected two notes in the WAV, heard ${#onsets[@]}"
wants=("52 164.81" "68 415.30")
for i in 0 1; do
  read -r _ seconds channel note velocity <<<"${notes[$i]}"
  read -r want_note want_hz <<<"${wants[$i]}"
  [ "$note" -eq "$want_note" ] || e2e_fail "MIDI note $i is $note, not $want_note"
  awk -v a="$seconds" -v b="${onsets[$i]}" 'BEGIN { d = a - b; exit !(d < 0.03 && d > -0.03) }' ||
    e2e_fail "MIDI note $i starts at $seconds s, its sound at ${onsets[$i]} s"
  read -r rms f0 < <(e2e_pitch_after "$(awk -v t="${onsets[$i]}" 'BEGIN { print t + 0.1 }')" 0.4)
  echo "killed take: note $i MIDI $note channel $channel velocity $velocity at $seconds s;" \
    "WAV onset ${onsets[$i]} s, f0 $f0 Hz (want $want_hz), rms $rms"
  e2e_expect_pitch "$f0" "$want_hz" 0.02
done

# ---- The play screen's record button, its badge, and the take in the music folder ----
export XDG_MUSIC_DIR="$E2E_DIR/music"
e2e_start button
e2e_continue_to_ready
# The round button left of the gear, and the badge at the top centre once a take runs.
e2e_click $((E2E_WIDTH - E2E_HEIGHT * 23 / 100)) $((E2E_HEIGHT * 75 / 1000))
e2e_state_has 'message Rec.\\nOn' || e2e_fail "the record button did not start a take: $(e2e_state | sed -n 2p)"
e2e_screenshot "$E2E_DIR/badge.png"
red=$(convert "$E2E_DIR/badge.png" -crop "$((E2E_WIDTH / 5))x$((E2E_HEIGHT / 10))+$((E2E_WIDTH * 2 / 5))+0" \
  +repage -fx 'r > 0.8 && g < 0.4 && b < 0.4 ? 1 : 0' -format '%[fx:mean*w*h]' info:)
awk -v n="$red" 'BEGIN { exit !(n > 30) }' || e2e_fail "no recording badge at the top centre ($red red pixels)"
e2e_key Tab
e2e_wait_notes 1
e2e_click $((E2E_WIDTH / 2)) $((E2E_HEIGHT * 3 / 100))
e2e_state_has 'message Take\\nSaved' || e2e_fail "the badge did not end the take: $(e2e_state | sed -n 2p)"
shopt -s nullglob
takes=("$XDG_MUSIC_DIR"/plectrum/plectrum\ ????-??-??\ ??.??.??.wav)
[ "${#takes[@]}" -eq 1 ] || e2e_fail "expected one dated take in $XDG_MUSIC_DIR/plectrum, found ${#takes[@]}"
notice=$(e2e_state | sed -n 's/^take //p')
[ "$notice" = "Take saved as ~/${takes[0]#"$HOME"/}" ] || [ "$notice" = "Take saved as ${takes[0]}" ] ||
  e2e_fail "the line after the take names '$notice', not ${takes[0]}"
echo "take saved: $notice"
# The button stays while the take runs and ends it.
sleep 1  # a second take, named for another second
e2e_click $((E2E_WIDTH - E2E_HEIGHT * 23 / 100)) $((E2E_HEIGHT * 75 / 1000))
e2e_state_has 'message Rec.\\nOn' || e2e_fail "the record button did not start a second take"
e2e_key Tab
sleep 0.5
e2e_click $((E2E_WIDTH - E2E_HEIGHT * 23 / 100)) $((E2E_HEIGHT * 75 / 1000))
e2e_state_has 'message Take\\nSaved' || e2e_fail "the record button did not end its take: $(e2e_state | sed -n 2p)"
e2e_stop
takes=("$XDG_MUSIC_DIR"/plectrum/plectrum\ ????-??-??\ ??.??.??.wav)
[ "${#takes[@]}" -eq 2 ] || e2e_fail "expected two dated takes in $XDG_MUSIC_DIR/plectrum, found ${#takes[@]}"
for wav in "${takes[@]}"; do
  "$TAKE_PROBE" "$wav" "$E2E_DIR/button.raw" >/dev/null || e2e_fail "the button's take cannot be read"
  midi_notes=$("$TAKE_PROBE" "${wav%.wav}.mid")
  # On the low E's channel in MIDI out's order: 6 (5 counted from 0).
  grep -q '^on [0-9.]* 5 52 ' <<<"$midi_notes" ||
    e2e_fail "the button's MIDI file lacks the E2 played"
  echo "record button: ${wav##*/} and its .mid hold the note played"
done

# ---- The badge in the editors, clear of their name fields ----
export XDG_MUSIC_DIR="$E2E_DIR/music-editors"
e2e_start editors
e2e_continue_to_ready
e2e_click $((E2E_WIDTH - E2E_HEIGHT * 23 / 100)) $((E2E_HEIGHT * 75 / 1000))
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
e2e_click_gui button 'Edit\nGroup'
e2e_wait_mode chordMode 5
for editor in chordMode editChord; do
  if [ "$editor" = editChord ]; then
    e2e_click_gui button "$(e2e_state | awk '$1 == "slot" && $2 == 0 { print $4 }')"
    e2e_wait_mode editChord 5
  fi
  e2e_screenshot "$E2E_DIR/$editor.png"
  read -r fx fy fw fh < <(e2e_state | awk '$1 == "gui" && $2 == "field" { print $3, $4, $5, $6; exit }')
  [ -n "$fw" ] || e2e_fail "no name field in $editor"
  red() {
    convert "$E2E_DIR/$editor.png" -crop "$1" +repage \
      -fx 'r > 0.8 && g < 0.4 && b < 0.4 ? 1 : 0' -format '%[fx:mean*w*h]' info:
  }
  covered=$(red "${fw}x${fh}+${fx}+${fy}")
  awk -v n="$covered" 'BEGIN { exit !(n < 1) }' || e2e_fail "$editor: the REC badge covers the name field"
  shown=$(red "${E2E_WIDTH}x$((E2E_HEIGHT * 6 / 100))+0+$((E2E_HEIGHT * 15 / 100))")
  awk -v n="$shown" 'BEGIN { exit !(n > 30) }' || e2e_fail "$editor: no REC badge below the top bar"
  echo "$editor: the REC badge below the top bar, clear of the name field"
done
e2e_stop

# ---- A folder that cannot be written ----
echo "not a folder" >"$E2E_DIR/blocked"
export XDG_MUSIC_DIR="$E2E_DIR/blocked"
e2e_start blocked
e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_scroll_to button "Record What You Play"
e2e_click_gui button "Record What You Play"
e2e_state_has 'message Cannot\\nRecord' || e2e_fail "no Cannot Record message"
e2e_screenshot "$E2E_DIR/blocked.png"
lines=$(grep -c "cannot record into $E2E_DIR/blocked/plectrum" "$E2E_DIR/blocked.err" || true)
[ "$lines" -eq 1 ] || e2e_fail "expected one line on stderr, got: $(cat "$E2E_DIR/blocked.err")"

# ---- The guitar choice, kept across a restart ----
e2e_scroll_to button "Guitar = Steel-string"
read -r gx gy < <(e2e_gui_centre button "Guitar = Steel-string")
# The step up sits just right of the caption.
e2e_click $((gx + E2E_WIDTH / 8 + E2E_WIDTH / 20)) "$gy"
[ "$(e2e_setting guitarId)" = 1 ] || e2e_fail "the guitar did not step to nylon: $(e2e_state | sed -n 2p)"
e2e_stop
e2e_start restarted
[ "$(e2e_setting guitarId)" = 1 ] || e2e_fail "the nylon guitar was not kept across the restart"
e2e_stop
echo "e2e recording: 7 passed, 0 failed"
