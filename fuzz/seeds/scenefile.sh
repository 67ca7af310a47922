#!/usr/bin/env bash
# Writes small scene files, ASCII and binary, into the folder given.
set -euo pipefail
out=$1
. "$(dirname "$0")/scenefile-words.sh"

printf '#Ostrel V2.1 ascii\n\nSeparator { DEF +0 Group { } Group { USE +0 Separator { } } }\n' \
  >"$out/seed-groups.ot"
printf 'DEF Box_3 Group { } Group { USE Box_3 }\n' >"$out/seed-nobody.ot"
cat >"$out/seed-fields.ot" <<'TEXT'
#Ostrel V2.1 ascii
Thing {
  fields [ SFBool b, SFColor c, SFEnum en, SFBitMask bm, SFFloat f, SFImage img, SFInt32 i,
           SFMatrix m, SFName nm, SFNode n, SFPath p, SFPlane pl, SFRotation r, SFShort s,
           SFString str, SFTime t, SFUInt32 u, SFUShort us, SFVec2f v2, SFVec3f v3, SFVec4f v4,
           MFBool mb, MFColor mc, MFFloat mf, MFInt32 mi, MFNode mn, MFPath mp, MFString mstr,
           MFVec3f mv3, SFTrigger tr, SFEngine e, MFEngine me ]
  b TRUE c 1 0.5 0 en FOO bm ( X | Y ) f 1.5 ~ img 2 1 3 0xff0000 0xff00 i -7
  m 2 0 0 0 0 2 0 0 0 0 2 0 1 2 3 1 nm "a b" n DEF g Group { } p Path { USE g 0 }
  pl 0 1 0 2 r 0 1 0 1.5 s -3 str "x\"y" t 12.5 u 0x10 us 0x2 v2 1 2 v3 1 2 3 v4 1 2 3 4
  mb [ TRUE, FALSE ] mc [ 1 0 0, 0 1 0 ] mf [ 1, 2.5 ] ~ mi [ 1, -2, 017, 0x1F ]
  mn [ Group { }, USE g, NULL ] mp [ NULL ] mstr [ "a", b ] mv3 [ 1 2 3, 4 5 6 ]
  e NULL me [ NULL ]
  Group { Other { fields [ SFFloat z ] z 4 } }
}
TEXT
cat >"$out/seed-engines.ot" <<'TEXT'
Thing {
  fields [ MFFloat a, MFFloat b, SFFloat c ]
  a = DEF gate Gate { type "MFFloat" input [ 1, 2 ] enable TRUE } . output
  b = Concatenate { type "MFFloat" input0 [ 1 ] input1 = USE gate . output } . output
  c = GlobalField { type "SFFloat" level 3 } . level
}
Other { inputs [ SFFloat x ] x 1 outputs [ SFFloat y ] }
TEXT
printf 'Path { Group { Group { } Group { Group { } } } 2 1 0 }\n' >"$out/seed-path.ot"

{ printf '#Ostrel V2.1 binary\n'; str Group; words 2 0 1; str Group; words 2 0 0; } \
  >"$out/seed-nested.otb"
{ printf '#Ostrel V2.0 binary\n'; str Group; words 1; str Separator; words 0; } \
  >"$out/seed-old.otb"
{ printf '#Ostrel V2.1 binary\n'; str DEF; str a; str Thing; words 2 $((0x4002));
  str SFFloat; str f; str MFNode; str n; str f; words $((0x3fc00000)) 0; str n; words 2;
  str Group; words 2 0 0; str NULL; words 0 1; str Group; words 2 0 0; } >"$out/seed-unknown.otb"
