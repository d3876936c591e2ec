#!/usr/bin/env bash
# Installs the Debian packages Velmora needs to build, run and test; quiet when all are there.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev
  xvfb xauth fonts-liberation fonts-liberation2
  python3-dbfread python3-dbf
  clang poppler-utils
  unrtf
  xdg-utils   # e-mail goes to the desktop mail program through xdg-email
  libzip-dev
  dpkg-dev x11-utils   # scripts/package.sh: the package's library dependencies, its window seen with xwininfo
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
