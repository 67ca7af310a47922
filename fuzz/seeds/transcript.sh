#!/usr/bin/env bash
# Writes small transcripts, ASCII and binary, into the folder given: inserts,
# a modify, a replace, a removal and the end of a round.
set -euo pipefail
out=$1
. "$(dirname "$0")/scenefile-words.sh"

cat >"$out/seed-round.tr" <<'TEXT'
#Ostrel V2.1 ascii
0
Group { Group { } Separator { } }
"0x10"
"0x20"
"0x30"
1
Group { }
"0x40"
"0x10"
0
4
"0x20"
Group { }
3
"0x10"
1
Separator { }
"0x50"
2
"0x10"
0
5
0
Thing { fields [ SFFloat f, MFNode n ] f 2 n [ Group { } ] }
"0x60"
5
TEXT

{ printf '#Ostrel V2.1 binary\n'
  words 0; str Group; words 2 0 1; str Group; words 2 0 0; str 0x10; str 0x20
  words 1; str Group; words 2 0 0; str 0x40; str 0x10; words 0
  words 4; str 0x20; str Group; words 2 0 0
  words 3; str 0x10; words 0; str Separator; words 2 0 0; str 0x50
  words 2; str 0x10; words 0
  words 0; str Thing; words 0 $((0x4001)); str SFFloat; str f; str f; words $((0x40000000)) 0
  str 0x60; words 5; } >"$out/seed-round.trb"
