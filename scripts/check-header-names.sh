#!/usr/bin/env bash
# Fails when a header of ours has the name of a system header, letter case ignored: on our
# include path it would be found in place of the system's (always so on Windows, whose file
# system ignores case). The system's headers are those on the include paths of the Linux compiler
# and, where installed, the MinGW-w64 one, which stands in for the Windows SDK.
set -euo pipefail
cd "$(dirname "$0")/.."

compilers=(g++)
command -v x86_64-w64-mingw32-g++-posix >/dev/null && compilers+=(x86_64-w64-mingw32-g++-posix)

system_headers() {
  local compiler dir
  for compiler in "${compilers[@]}"; do
    "$compiler" -E -x c++ -v - </dev/null 2>&1 |
      sed -n '/^#include <...> search starts here:/,/^End of search list/{/^ /s/^ //p}' |
      while read -r dir; do
        [ -d "$dir" ] && (cd "$dir" && find -L . -type f 2>/dev/null | sed 's|^\./||')
      done
  done
}

# A header of ours as it can be named in an #include: its path below its include root, and its
# bare name (found beside the file that includes it).
our_headers() {
  local root
  for root in src tests/host; do
    (cd "$root" && find . -name '*.h' | sed 's|^\./||') | while read -r header; do
      printf '%s\t%s\n' "$root/$header" "$header"
      printf '%s\t%s\n' "$root/$header" "${header##*/}"
    done
  done
}

folded_system=$(system_headers | tr '[:upper:]' '[:lower:]' | sort -u)
clashes=$(our_headers | while IFS=$'\t' read -r file name; do
  folded=$(tr '[:upper:]' '[:lower:]' <<<"$name")
  grep -qxF "$folded" <<<"$folded_system" && echo "$file: named like the system header <$name>"
done | sort -u || true)
if [ -n "$clashes" ]; then
  echo "$clashes" >&2
  exit 1
fi
echo "header names: none of ours is named like a system header (${compilers[*]})"
