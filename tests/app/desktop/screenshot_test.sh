#!/usr/bin/env bash
# screenshot_test.sh RAILWARDEN IMAGE_CHECK WORK_DIR FRAMES [EXPECTED...]
# Plays FRAMES frames in a window on a virtual display on a fresh profile, saves a screenshot and
# checks that it is not blank and that its report names every EXPECTED string (the scene's name
# or a text the UI drew).
# RW_PLAY_EXTRA adds arguments to the play command, RW_IMAGE_CHECK_EXTRA to the image check
# (words split on spaces); the report must match the extended regular expression RW_REPORT_MATCH
# when it is set.
# Exits 77 (skipped) only when the virtual display itself cannot start.
set -uo pipefail

railwarden=$1
image_check=$2
work=$3
frames=$4
shift 4

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed (scripts/deps installs xvfb and xauth): skipping"
  exit 77
fi
if ! xvfb-run -a -s "-screen 0 1280x720x24" true >/dev/null 2>&1; then
  echo "Xvfb cannot start on this machine: skipping"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work/profile"
shot="$work/out.png"
read -r -a extra <<< "${RW_PLAY_EXTRA:-}"
if ! xvfb-run -a -s "-screen 0 1280x720x24" \
    "$railwarden" play --screenshot "$shot" --frames "$frames" --profile "$work/profile" "${extra[@]}"; then
  echo "railwarden play --screenshot failed" >&2
  exit 1
fi
read -r -a check_extra <<< "${RW_IMAGE_CHECK_EXTRA:-}"
"$image_check" "$shot" "${check_extra[@]}" || exit 1

for text in "$@"; do
  if ! grep -qF "\"$text\"" "$shot.json"; then
    echo "the first screen does not show \"$text\"; the report says:" >&2
    cat "$shot.json" >&2
    exit 1
  fi
done
if [[ -n "${RW_REPORT_MATCH:-}" ]] && ! grep -qE "$RW_REPORT_MATCH" "$shot.json"; then
  echo "the report does not match $RW_REPORT_MATCH; it says:" >&2
  cat "$shot.json" >&2
  exit 1
fi
echo "screenshot test passed"
