#!/usr/bin/env bash
# Seeds the world fuzz target: the sample worlds and the optimiser's golden inputs.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
for f in "$root"/data/samples/*.wrl "$root"/optimizer/tests/golden/*.in.wrl \
         "$root"/optimizer/tests/golden/passes/*.in.wrl; do
  name=${f#"$root"/}
  cp "$f" "$out/${name//\//_}"
done
