#!/usr/bin/env bash
# Installs what the project needs on a fresh Debian 12 machine: Debian packages (only those
# missing) and the npm packages of the lock file (only when they changed).
set -euo pipefail
cd "$(dirname "$0")/.."

apt_packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev libqt6webenginecore6-bin qt6-tools-dev-tools
  nlohmann-json3-dev libcurl4-openssl-dev libgtest-dev
  xvfb xauth dbus dbus-x11 libgl1-mesa-dri libegl1 libgl1 openbox tint2 x11-utils xdotool
  fonts-dejavu-core fonts-noto-core fonts-noto-color-emoji imagemagick espeak-ng lame
  playerctl desktop-file-utils appstream
  # The end-to-end row that reads the window as a screen reader does, over the accessibility bus.
  at-spi2-core python3-pyatspi
  # make lint: the host's formatting and its static analysis (run-clang-tidy comes with clang-tidy).
  clang-format clang-tidy
  # The Windows check: a MinGW-w64 compiler, GoogleTest's sources for it, Wine (64-bit only: the
  # check builds its installer with NSIS's amd64 stubs, since some kernels run no 32-bit code) and
  # NSIS's makensis.
  g++-mingw-w64-x86-64-posix googletest wine64 nsis
)
# The machine image brings Node.js 20 with npm; Debian's own packages are the fallback.
command -v npm >/dev/null || apt_packages+=(nodejs npm)

missing=()
for p in "${apt_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  echo "setup: installing npm packages"
  npm ci --no-audit --no-fund --loglevel=error
fi
