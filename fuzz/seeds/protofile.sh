#!/usr/bin/env bash
# The prototype files of the data folder, each after the name of its first
# PROTO.
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
for file in "$root"/data/protos/*.wrl; do
  name=$(grep -m1 -oE '^ *(EXTERN)?PROTO +[A-Za-z_][A-Za-z0-9_]*' "$file" | awk '{print $NF}' || true)
  [ -n "$name" ] || continue
  { printf '%s\n' "$name"; cat "$file"; } >"$out/seed-$(basename "$file")"
done
