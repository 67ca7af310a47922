#!/usr/bin/env bash
# Writes small byte-stream blocks into the folder given: paths sharing a
# head, and plain nodes, ASCII and binary.
set -euo pipefail
out=$1
. "$(dirname "$0")/scenefile-words.sh"

printf '#Ostrel V2.1 ascii\nPath { DEF +0 Group { Group { } Group { } } 1 0 }\nPath { USE +0 1 1 }\n' \
  >"$out/seed-paths.bs"
printf 'Group { } Separator { Thing { fields [ SFFloat f ] f 1 } }\n' >"$out/seed-nodes.bs"
{ printf '#Ostrel V2.1 binary\n'
  str Path; words 0; str DEF; str +0; str Group; words 2 0 2; str Group; words 2 0 0
  str Group; words 2 0 0; words 1 0
  str Path; words 0; str USE; str +0; words 1 1; } >"$out/seed-paths.bsb"
