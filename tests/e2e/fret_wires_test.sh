#!/usr/bin/env bash
# A click plays the fret drawn under the pointer. The fret wires are found in a screenshot, as a
# user sees them; a click just left of a wire and one just right of it must sound a semitone
# apart (the fret the wire ends, then the next one). Checked at the start-up view, zoomed in
# twice and with the neck scrolled, on a screen of the size the case names.
# Usage: fret_wires_test.sh PLECTRUM [WIDTHxHEIGHT] (without a size: each case in turn)
# ctest cases: 1280x720 800x480
source "$(dirname "$0")/e2e_lib.sh"
if [ -z "${2:-}" ]; then
  for size in 1280x720 800x480; do bash "$0" "$1" "$size" || exit 1; done
  exit 0
fi
E2E_WIDTH=${2%x*}
E2E_HEIGHT=${2#*x}
e2e_setup "$1"
W=$E2E_WIDTH
H=$E2E_HEIGHT

# The wires as drawn: runs of grey (not wood-brown) pixels along the row between strings 1 and
# 2, where no string, shadow or inlay lies. Prints "LEFT RIGHT" of each, away from the edges.
drawn_wires() {
  local shot="$E2E_DIR/wires.png" y
  e2e_screenshot "$shot"
  y=$(e2e_state | awk '$1 == "pick" && $2 == 1 { print $5 + $7; exit }')
  convert "$shot" -crop "${W}x1+0+$y" +repage -depth 8 txt:- | awk -v w="$W" '
    NR > 1 {
      split($1, p, ","); x = p[1] + 0
      gsub(/[()]/, "", $2); split($2, c, ",")
      grey = c[1] - c[3] < 20 && c[1] > 60
      if (grey && start < 0) start = x
      if (!grey && start >= 0) { if (start > 10 && x < w - 10) print start, x - 1; start = -1 }
    }
    BEGIN { start = -1 }'
}

# click_wires: clicks just outside each wire's left edge, then just outside each right edge, on
# string 4; each click is one note in the recording, in this order.
wires_clicked=0
click_wires() {
  local y lefts=() rights=() x
  y=$(e2e_state | awk '$1 == "pick" && $2 == 4 { print $5 + int($7 / 2); exit }')
  while read -r left right; do
    lefts+=($((left - 3)))
    rights+=($((right + 3)))
  done < <(drawn_wires)
  [ "${#lefts[@]}" -ge 2 ] || e2e_fail "fewer than two fret wires found on screen ($1)"
  for x in "${lefts[@]}" "${rights[@]}"; do
    e2e_click "$x" "$y"
    sleep 0.55  # the next press 0.6 s on, so each is heard as a note of its own
  done
  echo "$1: wires at ${lefts[*]} (left sides) and ${rights[*]} (right sides)"
  WIRES+=("${#lefts[@]}")
  wires_clicked=$((wires_clicked + ${#lefts[@]}))
}

WIRES=()
e2e_start wires
e2e_continue_to_ready
click_wires "start-up view"
scale=$(e2e_setting guitarScale)
zoom=$(e2e_pick_centre Untagged biggerGuitar)
# shellcheck disable=SC2086
e2e_click $zoom
# shellcheck disable=SC2086
e2e_click $zoom
awk -v a="$scale" -v b="$(e2e_setting guitarScale)" 'BEGIN { exit !(a - b > 0.19 && a - b < 0.21) }' ||
  e2e_fail "two clicks on the zoom button took the scale from $scale to $(e2e_setting guitarScale)"
click_wires "zoomed in"
read -r _ scroller_y < <(e2e_pick_centre Untagged miniGuitar)
e2e_click $((W * 70 / 100)) "$scroller_y"
click_wires "scrolled"
e2e_wait_audio 1
e2e_stop

# Per view: n lefts then n rights; right i is a semitone above left i, left i + 1 a semitone
# above left i.
mapfile -t heard < <("$PROBE" "$AUDIO_FILE" --notes | awk '{ print $2 }')
echo "heard: ${heard[*]}"
at=0
for n in "${WIRES[@]}"; do
  [ $((at + 2 * n)) -le "${#heard[@]}" ] || e2e_fail "heard ${#heard[@]} notes, fewer than the clicks"
  for ((i = 0; i < n; ++i)); do
    left=${heard[$((at + i))]}
    right=${heard[$((at + n + i))]}
    [ "$right" -eq $((left + 1)) ] ||
      e2e_fail "wire $((i + 1)) of a view: left of it sounded $left, right of it $right"
    [ "$i" -eq 0 ] || [ "$left" -eq $((${heard[$((at + i - 1))]} + 1)) ] ||
      e2e_fail "the frets left of two wires side by side are not a semitone apart"
  done
  at=$((at + 2 * n))
done
[ "$at" -eq "${#heard[@]}" ] || e2e_fail "heard ${#heard[@]} notes for $at clicks"
echo "e2e fret wires ${W}x${H}: $wires_clicked wires passed, 0 failed"
