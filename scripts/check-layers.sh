#!/usr/bin/env bash
# Fails when a host folder includes a header from a folder above it. The layers, lowest first:
# platform (our framework over Qt); storage and net, side by side; window_pair (the two windows
# and their relay); desktop; app. A folder may include its own headers and those of the folders
# below it. Its library links only those (src/*/CMakeLists.txt); this check keeps the headers to
# the same rule, which the shared include root (src/) alone would not.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [platform]="platform"
  [storage]="platform storage"
  [net]="platform net"
  [window_pair]="platform window_pair"
  [desktop]="platform storage net window_pair desktop"
  [app]="platform storage net window_pair desktop app"
)
layers="${!allowed[*]}"

failures=$(for folder in "${!allowed[@]}"; do
  grep -rnE '^#include "[^"]+/' "src/$folder" --include='*.cpp' --include='*.h' |
    while IFS= read -r line; do
      included=${line#*#include \"}
      top=${included%%/*}
      [[ " $layers " == *" $top "* ]] || continue
      [[ " ${allowed[$folder]} " == *" $top "* ]] || echo "$line  ($folder may not include from $top)"
    done
done)
if [ -n "$failures" ]; then
  echo "$failures" >&2
  exit 1
fi
echo "layers: no host folder includes from one above it"
