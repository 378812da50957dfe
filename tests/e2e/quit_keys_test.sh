#!/usr/bin/env bash
# Leaving the program from the keyboard and the window, and keys that are shortcuts: a key held
# with Ctrl, Alt or Super plays nothing (the plain key then does); Ctrl+Q, like a request to
# close the window, ends the program at once with status 0 and the settings changed just before
# it kept for the next start.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"

# expect_quit HOW: the program ends by itself within 5 s, with status 0.
expect_quit() {
  local status=0
  for _ in $(seq 50); do
    kill -0 "$PLECTRUM_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$PLECTRUM_PID" 2>/dev/null && e2e_fail "$1 did not end the program"
  wait "$PLECTRUM_PID" || status=$?
  PLECTRUM_PID=""
  [ "$status" -eq 0 ] || e2e_fail "$1 ended the program with status $status"
  echo "$1: the program ended with status 0"
}

# zoom_in: one click on the zoom button; the guitar scale it stored.
zoom_in() {
  local before
  before=$(e2e_setting guitarScale)
  # shellcheck disable=SC2046
  e2e_click $(e2e_pick_centre Untagged biggerGuitar)
  for _ in $(seq 30); do
    [ "$(e2e_setting guitarScale)" != "$before" ] && break
    sleep 0.1
  done
  [ "$(e2e_setting guitarScale)" != "$before" ] || e2e_fail "the zoom button left the scale at $before"
  e2e_setting guitarScale
}

e2e_start keys
e2e_continue_to_ready
# Q with Ctrl would be F#2, Tab E2, E A2, 1 F2: none of them sounds.
e2e_key ctrl+Tab alt+e super+1 ctrl+alt+w
sleep 0.5
e2e_key Tab  # E2 on string 1
sleep 1
scale=$(zoom_in)
e2e_key ctrl+q
expect_quit "Ctrl+Q"
e2e_expect_notes 164.81
e2e_start restarted
[ "$(e2e_setting guitarScale)" = "$scale" ] ||
  e2e_fail "the guitar scale $scale set before Ctrl+Q came back as $(e2e_setting guitarScale)"
e2e_continue_to_ready
scale=$(zoom_in)
window=$(xdotool search --pid "$PLECTRUM_PID" | head -n 1)
[ -n "$window" ] || e2e_fail "no window of the program found"
python3 "$root/tests/e2e/close_window.py" "$window"
expect_quit "Closing the window"
e2e_start reopened
[ "$(e2e_setting guitarScale)" = "$scale" ] ||
  e2e_fail "the guitar scale $scale set before the window closed came back as $(e2e_setting guitarScale)"
e2e_stop
echo "e2e quit keys: 3 passed, 0 failed"
