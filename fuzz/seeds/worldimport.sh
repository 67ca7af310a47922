#!/usr/bin/env bash
# Worlds of every kind the file reader takes: VRML97 from the data folder
# and the tests, VRML 1.0, the toolkit format, and gzip of each.
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
n=0
for world in $(find "$root/data/samples" "$root/app/tests/smoke" "$root/data/editing" \
                 -name '*.wrl' -size -8k 2>/dev/null | sort | head -24); do
  n=$((n + 1))
  cp "$world" "$out/seed-vrml97-$n.wrl"
done
printf '#VRML V1.0 ascii\nSeparator { Material { diffuseColor [ 1 0 0 ] } MaterialBinding { value PER_VERTEX } Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] } PointSet { } }\n' >"$out/seed-vrml1-points.wrl"
printf '#VRML V1.0 ascii\nSeparator { Material { diffuseColor [1 0 0, 0 1 0] } MaterialBinding { value PER_FACE } Coordinate3 { point [0 0 0, 1 0 0, 1 1 0, 0 1 0] } IndexedFaceSet { coordIndex [0, 1, 2, -1, 0, 2, 3, -1] } Texture2 { image 2 2 1 0xff 0x00 0x00 0xff } DEF C Cube {} Translation { translation 3 0 0 } USE C WWWInline { name "x.wrl" } }\n' >"$out/seed-vrml1-faces.wrl"
printf '#VRML V1.0 ascii\nSeparator { PerspectiveCamera { position 0 0 10 } PointLight { location 1 2 3 } SpotLight { location 0 5 0 direction 0 -1 0 } LOD { range [ 5 ] Cube {} Sphere {} } Switch { whichChild 0 Cone {} } AsciiText { string "hi" } Coordinate3 { point [0 0 0, 1 0 0] } IndexedLineSet { coordIndex [0, 1] } }\n' >"$out/seed-vrml1-misc.wrl"
printf '#Ostrel V2.1 ascii\nSeparator { Coordinate3 { point [0 0 0, 1 0 0, 2 0 0, 3 0 0] } Material { diffuseColor [1 0 0, 0 1 0] } MaterialBinding { value PER_PART } LineSet { numVertices [2, 2] } TriangleStripSet { numVertices [4] } QuadMesh { verticesPerRow 2 verticesPerColumn 2 } Array { numElements1 2 origin FIRST Cube {} } }\n' >"$out/seed-toolkit.ot"
printf '#VRML V2.0 utf8\nPROTO P [ field SFFloat r 1 ] { Sphere { radius IS r } }\nDEF T Transform { children [ Shape { geometry P { r 2 } } Anchor { url "#top" } ] }\nROUTE T.translation_changed TO T.set_translation\n' >"$out/seed-vrml97-proto.wrl"
for f in seed-vrml1-points.wrl seed-toolkit.ot seed-vrml97-proto.wrl; do
  gzip -c "$out/$f" >"$out/$f.gz"
done
