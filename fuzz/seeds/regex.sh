#!/usr/bin/env bash
# Seeds of the regular expression target: a pattern line, then the text
# searched, for each construct of the pattern language (sets, ranges,
# escapes, groups, alternation, the three repetitions), written into the
# folder given.
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
printf '%s\n%s' 'p|q' 'xyq' > "$out/alternation"
printf '%s\n%s' '(pq)+' 'xpqpqy' > "$out/group"
printf '%s\n%s' '[^0-9]x?[p-r-]*' 'a9bxp-rq' > "$out/sets"
printf '%s\n%s' '[]p][r-p]' ']q' > "$out/bracket"
printf '%s\n%s' '\d+\.\w*' 'pq123.r_s' > "$out/escapes"
printf '%s\n%s' '((a|b)*c)+d?' 'abcbacd' > "$out/nested"
printf '%s\n%s' '(p*)*q' 'ppppr' > "$out/empty-loop"
