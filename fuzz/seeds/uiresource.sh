#!/usr/bin/env bash
# The resource files of the data folder: a first byte of "r" (even) before
# a .strings file, "u" (odd) before a .ui file.
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
for file in "$root"/data/resources/*/ENU.strings "$root"/data/resources/*/ENU.ui; do
  module=$(basename "$(dirname "$file")")
  case "$file" in
    *.strings) { printf 'r'; cat "$file"; } >"$out/seed-$module.strings" ;;
    *.ui) { printf 'u'; cat "$file"; } >"$out/seed-$module.ui" ;;
  esac
done
