#!/usr/bin/env bash
# Seeds of the player world and player host targets: the sample worlds and
# small worlds of every statement kind, written into the folder given.
set -euo pipefail
out=${1:?folder}
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
cp "$root"/data/samples/*.wrl "$out"/ 2>/dev/null || true
printf '#VRML V2.0 utf8\nEXTERNPROTO E [ field SFFloat f ] "e.wrl#E"\nPROTO P [ eventIn SFBool go field MFNode kids [] ] { Group { children IS kids } }\nP { kids [ Shape { geometry Box {} } ] }\n' > "$out/protos"
printf '#VRML V2.0 utf8\nDEF S Script { eventIn SFTime t eventOut SFVec3f v url "javascript:function t(){}" }\nDEF T TimeSensor {}\nROUTE T.time TO S.t\n' > "$out/script"
printf '#VRML V2.0 utf8\nIndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] } coordIndex [ 0 1 2 -1 ] texCoord TextureCoordinate { point [ 0 0 1 0 0 1 ] } }\nPixelTexture { image 2 1 3 0xFF0000 0x00FF00 }\n' > "$out/values"
