#!/usr/bin/env bash
# Seeds of the player text target: a base URL line, then URLs of every kind
# the engine meets and texts of every UTF-8 sequence length, written into
# the folder given.
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
printf 'http://host/worlds/a.wrl\nb.wrl\n../tex/c.png#v\n/abs/d.wrl?x=1\nhttp://other\n' > "$out/http"
printf 'file:///home/u/w.wrl\n..\\\\up\\\\w.wrl\n my file.wrl \nfile:x\n' > "$out/file"
printf 'C:\\\\dir\\\\w.wrl\njavascript: a = 1;\nvrmlscript:b\ndata:text/plain,x\n#Viewpoint\n' > "$out/kinds"
printf 'http://h/\nA\xc3\xa9\xe2\x82\xac\xf0\x9f\x99\x82\n\xff\xfe\x80\n\xe2\x82\n' > "$out/utf8"
