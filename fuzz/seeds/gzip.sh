#!/usr/bin/env bash
# Seeds of the gzip target: a piece-size byte, then gzip streams of worlds
# (one member, two members, a stored block, the best compression), written
# into the folder given.
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
world='#VRML V2.0 utf8
DEF T Transform { children Shape { geometry Box { size 1 2 3 } } }
ROUTE T.translation_changed TO T.set_translation
'
{ printf '\x01'; printf '%s' "$world" | gzip -c; } > "$out/one-member"
{ printf '\x3f'; printf '%s' "$world" | gzip -1 -c; printf 'x' | gzip -c; } > "$out/two-members"
{ printf '\x10'; printf '%s' "$world$world$world" | gzip -9 -c; } > "$out/best"
{ printf '\x00'; printf '\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x01\x03\x00\xfc\xffabc\xc2\x41\x24\x35\x03\x00\x00\x00'; } > "$out/stored"
