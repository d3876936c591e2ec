#!/usr/bin/env bash
# Builds the Debian package from the release build and tries it without installing it:
# unpacks it into a temporary root, starts the unpacked program under xvfb with a
# temporary home, and checks that its main window appears and that it seeded the user's
# data folder (and wrote nothing beside the program).
#   scripts/package.sh        the package is left in build/release/
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

if [ ! -f build/release/build.ninja ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF >/dev/null
fi
# Only what the package holds (the run command builds the rest).
cmake --build build/release -j "$jobs" --target velmora velmora_templates -- --quiet
rm -f build/release/velmora_*.deb
(cd build/release && cpack -G DEB >/dev/null)
deb=$(ls build/release/velmora_*.deb)
echo "package:  $deb ($(du -h "$deb" | cut -f1))"
dpkg-deb --field "$deb" Version Depends | sed 's/^/  /'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg -x "$deb" "$root"
(cd "$root" && find . | sort) >"$work/before"
echo "unpacked into a temporary root:"
(cd "$root" && find . -type f | sed 's|^\./|/|' | awk -F/ '{ d = "/" $2 "/" $3 "/" $4; n[d]++ } END { for (d in n) printf "  %-40s %d files\n", d, n[d] }' | sort)

# A home of its own; its own TMPDIR too, so that a copy running elsewhere on this machine
# (whose single-instance socket lives there) cannot answer for this one.
data=$work/home/.local/share
mkdir -p "$data" "$work/tmp"
log=$work/velmora.log
HOME=$work/home XDG_DATA_HOME=$data XDG_CONFIG_HOME=$work/home/.config TMPDIR=$work/tmp \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "$1/usr/bin/velmora" >"$2" 2>&1 &
    pid=$!
    for _ in $(seq 1 120); do
      # The main window by its title (its messages carry the same window class).
      window=$(xwininfo -root -tree | grep "\"Velmora 3.6\": (\"velmora\"" | head -1)
      if [ -n "$window" ]; then
        echo "main window: ${window#"${window%%[! ]*}"}"
        kill "$pid"; wait "$pid" || true
        exit 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.5
    done
    kill "$pid" 2>/dev/null || true
    echo "FAILED: no main window" >&2
    exit 1' _ "$root" "$log" || { cat "$log" >&2; exit 1; }

failed=0
check() {   # check WHAT PATH
  if [ -e "$2" ]; then echo "  ok       $1"; else echo "  MISSING  $1 ($2)"; failed=1; fi
}
echo "user's data folder $data/velmora:"
check "entries template"  "$data/velmora/pgmdata/showdb36a.dbf"
check "work tables"       "$data/velmora/pgmdata/vGate.dbf"
check "breed list"        "$data/velmora/agxdata/breeds.dbf"
check "start-up folders"  "$data/velmora/userdata/shwdates2.dbf"
check "indexes"           "$data/velmora/indexs"
installed_help=$(find "$root/usr/share/velmora/help" -type f | wc -l)
seeded_help=$(find "$data/velmora/help" -type f 2>/dev/null | wc -l)
if [ "$installed_help" -eq "$seeded_help" ]; then echo "  ok       help ($seeded_help files)"
else echo "  MISSING  help: $seeded_help of $installed_help files"; failed=1; fi
written=$(cd "$root" && find . | sort | comm -13 "$work/before" -)
if [ -n "$written" ]; then echo "  WRITTEN beside the program: $written"; failed=1; fi

[ "$failed" -eq 0 ] && echo "package ok: $deb"
exit "$failed"
