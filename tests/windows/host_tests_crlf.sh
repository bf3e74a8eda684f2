#!/usr/bin/env bash
# The host tests once more with the UI fixture's lines ending in CRLF, as a Windows checkout
# without our .gitattributes would have them: what the tests expect of the fixture's own text
# holds either way.
# Usage: host_tests_crlf.sh <host_tests binary> <ui_fixture folder> <scratch folder>
set -euo pipefail
host_tests=$1 fixture=$2 scratch=$3
[ -x "$host_tests" ] || { echo "no host tests at $host_tests (make build-test first)"; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$fixture" && find . -type f) | while read -r file; do
  mkdir -p "$scratch/$(dirname "$file")"
  sed 's/\r*$/\r/' "$fixture/$file" >"$scratch/$file"
done
grep -q $'\r$' "$scratch/index.html" || { echo "the copy's lines do not end in CRLF"; exit 1; }
UI_FIXTURE_DIR=$scratch QT_QPA_PLATFORM=offscreen "$host_tests"
