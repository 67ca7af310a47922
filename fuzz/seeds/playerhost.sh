#!/usr/bin/env bash
# Seeds of the player host target: the same worlds as the player world target.
exec "$(dirname "$0")/playerworld.sh" "$@"
