#!/usr/bin/env bash
# Seeds the script fuzz target: every inline program of the worlds that seed
# the world target, its string escapes undone, one file each.
set -euo pipefail
out=$1
worlds=$(mktemp -d)
trap 'rm -rf "$worlds"' EXIT
"$(dirname "$0")/sceneslim.sh" "$worlds"
for f in "$worlds"/*; do
  OUT=$out NAME=${f##*/} perl -0777 -ne '
    my $n = 0;
    while (/"(?:java|vrml)script:((?:[^"\\]|\\.)*)"/gs) {
      (my $program = $1) =~ s/\\(.)/$1/gs;
      open(my $fh, ">", sprintf("%s/%s.%d.js", $ENV{OUT}, $ENV{NAME}, $n++)) or die;
      print $fh $program;
      close $fh;
    }' < "$f"
done
