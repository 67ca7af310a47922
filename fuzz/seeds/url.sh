#!/usr/bin/env bash
# Seeds of the URL target: a URL line, then the base line, for relative and
# absolute references, old drive paths, escapes, parts and script URLs,
# written into the folder given.
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
printf '%s\n%s' '../b/c/x.wrl' 'file:///C:/a/d/y.wrl' > "$out/relative"
printf '%s\n%s' 'C|\dir\a%20b.wrl#Top' '' > "$out/drive"
printf '%s\n%s' 'http://u:p@h:8080/x?y#z' 'http://h/' > "$out/parts"
printf '%s\n%s' '#Top' 'file://server/share/w.wrl' > "$out/fragment"
printf '%s\n%s' 'javascript:f()' 'x' > "$out/script"
printf '%s\n%s' '//h:99999/x' 'http://h/' > "$out/bad-port"
printf '%s\n%s' '/%3a/%7C//' '\\' > "$out/escaped-drive"
