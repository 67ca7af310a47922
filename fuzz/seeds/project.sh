#!/usr/bin/env bash
# The project files of the tests.
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
for file in "$root"/app/tests/smoke/*.vlr "$root"/cmd/document/tests/files/*.vlr; do
  cp "$file" "$out/seed-$(basename "$file")"
done
