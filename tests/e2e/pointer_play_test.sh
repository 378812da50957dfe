#!/usr/bin/env bash
# The mouse as a hand on the strings, heard in the recording: with legato off, a slide along a
# string sounds every fret it passes and leaves none of them ringing once the button is up (and so with --touch); a
# drag on the neck scroller scrolls; a drag across the strip strums the chord string by string;
# clicks on menu buttons drawn over the neck play nothing.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"

# e2e_drag X1 Y1 X2 Y2: the pointer moves with the button down, about 25 px every 10 ms.
e2e_drag() {
  local steps i
  steps=$(awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" \
    'BEGIN { n = int(sqrt((c - a) ^ 2 + (d - b) ^ 2) / 25); print (n < 1 ? 1 : n) }')
  for i in $(seq "$steps"); do
    xdotool mousemove $(($1 + ($3 - $1) * i / steps)) $(($2 + ($4 - $2) * i / steps))
    sleep 0.01
  done
}

# The middle of a pick target's rectangle ("x y").
centre_of() { e2e_pick_centre "$1" "$2"; }

# slide_along_string_4: two frets, a pause just long enough for the first one's release to end,
# a third fret, and at once the button comes up. A passed note left ringing would still be heard
# (its sample lasts 2.9 s) after the last one's release has ended. Sets $slide, the notes played,
# and $released, the second of the recording at which the button came up.
slide_along_string_4() {
  local fret x1 x2 x3 y
  read -r fret _ _ < <(e2e_visible_fret 4)
  read -r x1 y < <(centre_of 4 "$fret")
  read -r x2 _ < <(centre_of 4 $((fret + 1)))
  read -r x3 _ < <(centre_of 4 $((fret + 2)))
  [ -n "$x3" ] || e2e_fail "no three frets of string 4 in view"
  slide="$((36 + fret)) $((37 + fret)) $((38 + fret)) "
  e2e_pointer_to "$x1" "$y"
  xdotool mousedown 1
  sleep 0.5
  e2e_drag "$x1" "$y" "$x2" "$y"
  sleep 0.95
  e2e_drag "$x2" "$y" "$x3" "$y"
  sleep 0.1
  xdotool mouseup 1
  released=$(e2e_recorded_seconds)
  e2e_wait_audio 1.8 # every release ends
}

# The notes of the recording: $heard ("SECOND MIDI" each) and $notes (the MIDI numbers).
heard_notes() {
  mapfile -t heard < <("$PROBE" "$AUDIO_FILE" --notes)
  printf 'heard: %s\n' "${heard[*]}"
  notes=$(printf '%s\n' "${heard[@]}" | awk '{ printf "%d ", $2 }')
}

# Nothing rings 1.25 s after the button came up over the slide's last fret, timed by the
# recording itself however slow the machine: every passed note was released, not only the last.
expect_slide_released() {
  local quiet rms
  quiet=$(awk -v t="$released" 'BEGIN { print t + 1.25 }')
  read -r rms _ < <(e2e_pitch_after "$quiet" 0.2)
  awk -v r="$rms" 'BEGIN { exit !(r < 0.0005) }' || e2e_fail "$1: a note still rings after the slide: rms $rms"
  echo "$1: slide heard fret by fret ($slide), then silence (rms $rms)"
}

e2e_start pointer
e2e_continue_to_ready
[ "$(e2e_setting legato)" = no ] || e2e_fail "legato is '$(e2e_setting legato)' by default"
slide_along_string_4

# The neck scroller follows a drag: the frets move left as the view moves toward the body.
read -r fret before _ < <(e2e_visible_fret 4)
read -r _ bar_y < <(e2e_pick_centre Untagged miniGuitar)
e2e_pointer_to $((E2E_WIDTH * 40 / 100)) "$bar_y"
xdotool mousedown 1
e2e_drag $((E2E_WIDTH * 40 / 100)) "$bar_y" $((E2E_WIDTH * 60 / 100)) "$bar_y"
e2e_mouse up
read -r after _ < <(e2e_pick_centre 4 "$fret")
[ "$after" -lt $((before - E2E_WIDTH / 4)) ] ||
  e2e_fail "a drag on the scroller moved fret $fret of string 4 from x $before to $after"
echo "scroller drag: fret $fret moved from x $before to $after"

# The strum: from above string 1 to below string 6 on the strip, the E chord chosen. The pointer
# rests on each string until the note before has rung out, so each is heard on its own.
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
e2e_click_gui button E
row=$(e2e_state | awk '$1 == "slot" && $NF == "E" { print $3; exit }')
[ -n "$row" ] || e2e_fail "no chord named E in the group"
strum=$(echo "$row" | awk -F'|' '{ split("40 45 50 55 59 64", open, " ")
  for (s = 1; s <= 6; ++s) if ($s != -1) printf "%d ", open[s] + $s }')
read -r x top < <(e2e_state | awk '$1 == "pick" && $2 == 7 { print int($4 + $6 / 2), $5 }')
e2e_pointer_to "$x" $((top - 15))
xdotool mousedown 1
y=$((top - 15))
for tag in 7 8 9 10 11 12; do
  read -r _ next < <(e2e_pick_centre "$tag" "$(e2e_state | awk -v t="$tag" '$1 == "pick" && $2 == t { print $3; exit }')")
  sounds=$(e2e_sounds)
  e2e_drag "$x" "$y" "$x" "$next"
  y=$next
  if [ "$(cut -d'|' -f$((tag - 6)) <<<"$row")" = -1 ]; then
    e2e_wait_quiet  # a string the chord leaves out sounds nothing
  else
    e2e_wait_rung_out "$sounds"
  fi
done
e2e_drag "$x" "$y" "$x" $((y + 60))
xdotool mouseup 1

# Menu buttons over the neck, which must sound nothing: a fret of the chord editor's grid, then
# a chord of the browser's list.
e2e_click_gui button 'Edit\nGroup'
e2e_wait_mode chordMode 5
e2e_click_gui button "$(e2e_state | awk '$1 == "slot" && $2 == 0 { print $4 }')"
e2e_wait_mode editChord 5
message=$(e2e_state | sed -n 2p)
e2e_click_gui image texture:17 3
e2e_click_gui button 'Choose...'
e2e_wait_mode chooseChord 5
e2e_click_gui button 'A#'
[ "$(e2e_state | sed -n 2p)" = "$message" ] ||
  e2e_fail "a menu button over the neck played: $(e2e_state | sed -n 2p)"
e2e_stop

heard_notes
[ "$notes" = "$slide$strum" ] || e2e_fail "heard notes $notes where $slide$strum were played"
echo "strum heard in order: $strum"
echo "no menu click heard"
expect_slide_released mouse

# With --touch the mouse is a finger: the same slide.
e2e_start touch --touch
e2e_continue_to_ready
slide_along_string_4
e2e_stop
heard_notes
[ "$notes" = "$slide" ] || e2e_fail "with --touch heard notes $notes where $slide were played"
expect_slide_released touch
echo "e2e pointer play: 6 passed, 0 failed"
