#!/usr/bin/env bash
# Package state files as publishing writes them.
set -euo pipefail
out=$1
cat >"$out/seed-state.pkg" <<'TEXT'
#PrPackagerState 1.0
PrPackageState {
  stageDir "/stage/out"
  isFlat FALSE
  doGzip TRUE
  doOptimizeTextures FALSE
  floatPrecision 4
  rootDocuments [ "/site/main.wrl", "/site/second.wrl" ]
  excludedDocuments [ "/lib", "/shared/x.gif" ]
  mapFroms [ "/site/img/", "/site/a.gif" ]
  mapTos [ "pics/", "b.gif" ]
}
TEXT
printf '#PrPackagerState 1.0\nPrPackageState { stageDir "s" }\n' >"$out/seed-small.pkg"
