#!/usr/bin/env bash
# lv2_validate (lv2-dev, with sord_validate from sordi) finds no error in the bundle's
# description: exit status 0 and its own count of errors 0.
set -euo pipefail
bundle="${1:?the bundle folder}"
output=$(lv2_validate "$bundle"/manifest.ttl "$bundle"/plectrum.ttl 2>&1) || {
  printf '%s\n' "$output" >&2
  echo "lv2_validate failed" >&2
  exit 1
}
if ! grep -E '^Found 0 errors' <<<"$output" >/dev/null; then
  printf '%s\n' "$output" | grep -v '^Skipping\|^Loading' >&2
  echo "lv2_validate found errors" >&2
  exit 1
fi
grep -v '^Skipping\|^Loading' <<<"$output"
