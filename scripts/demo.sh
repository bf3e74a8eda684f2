#!/usr/bin/env bash
# Shows the player working without the internet: the local station server (tests/station) and
# the player built with the test profile, which points every station address at it.
#   scripts/demo.sh <build dir> [screenshot file]
# With a display, the player runs there until it is quit from its tray menu. Without one, it
# runs under Xvfb: the demo presses play, saves a screenshot and ends.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:?usage: scripts/demo.sh <build dir> [screenshot file]}
player="$build_dir/velmirana-fm-desktop"
if [ ! -x "$player" ]; then
  echo "demo: no player at $player; build it with 'make build-test'" >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec node tests/e2e/demo-headless.mjs --build "$build_dir" --screenshot "${2:-test-artifacts/demo/velmirana-fm-demo.png}"
fi

work=$(mktemp -d -t velmirana-demo-XXXXXX)
station_pid=""
cleanup() {
  [ -n "$station_pid" ] && kill -TERM "$station_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

node tests/station/server.mjs >"$work/station.log" 2>&1 &
station_pid=$!
for _ in $(seq 100); do
  grep -q 'station server ready' "$work/station.log" && break
  kill -0 "$station_pid" 2>/dev/null || break
  sleep 0.2
done
if ! grep -q 'station server ready' "$work/station.log"; then
  cat "$work/station.log" >&2
  echo "demo: the station server did not start (is port 47810 in use?)" >&2
  exit 1
fi
echo "demo: station server at http://127.0.0.1:47810; quit the player from its tray menu to end"

# A home of its own, so the demo never meets an installed copy of the player or its data.
# TMPDIR too: the single-instance socket lives there.
mkdir -p "$work/home" "$work/data" "$work/config" "$work/cache" "$work/tmp"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
  XDG_CACHE_HOME="$work/cache" TMPDIR="$work/tmp"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  "$player"
else
  dbus-run-session -- "$player"
fi
