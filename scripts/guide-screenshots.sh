#!/usr/bin/env bash
# Regenerates the screenshots of the user's guide (help/shot-*.png).
#
# How: the release build's velmora-guide-shots (tools/guide-shots) starts the real main
# window in-process on a fresh demo program folder made by velmora-demo (a trial of 120
# entries with its results typed), runs the main-menu commands one after the other, grabs
# each window it opens and closes it again. It runs under xvfb-run on a 1024x768 screen, so
# no display or xdotool is needed and nothing depends on timing of another process.
#
#   scripts/guide-screenshots.sh            build the release build if needed, shoot into help/
#   scripts/guide-screenshots.sh OUTDIR     shoot into OUTDIR instead (to compare first)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-help}

# Configured every time: the tools folder is read at configure time.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF >/dev/null
cmake --build build/release --target velmora-demo velmora-dbf velmora-guide-shots velmora_help -- --quiet
bin=build/release/bin

# Fixed paths, so that the folders the windows show are the same at every run and a
# picture changes only when its window does.
base=/tmp/velmora-guide
rm -rf "$base"
trap 'rm -rf "$base"' EXIT
folder=$base/velmora
mkdir -p "$folder" "$base/home/secretary"
"$bin/velmora-demo" "$folder" >/dev/null
# The first host club of the demo AGX files is the club of the guide's trial, so that the
# results and their file names carry a club code as they do at a real trial.
IFS=, read -r _ code name _ < <("$bin/velmora-dbf" dump "$folder/agxdata/sclubs.dbf" | head -1)
printf '[ClubInfo]\r\nClubName=%s\r\nClubID=%s\r\nClubAbbreviation=%s\r\n' "$name" "$code" "${code:2}" >"$folder/gendefs.ini"
"$bin/velmora-demo" "$folder" --trial 120 --results >/dev/null
cp -r "$bin/help" "$folder/help"

mkdir -p "$out"
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb HOME="$base/home/secretary" \
  "$bin/velmora-guide-shots" "$folder" "$out"

total=$(du -cb "$out"/shot-*.png | tail -1 | cut -f1)
echo "screenshots in $out: $(ls "$out"/shot-*.png | wc -l) files, $total bytes"
