# Sourced by the scene toolkit's seed scripts for binary data: `words` writes
# 32-bit big-endian words, `str` a binary string (length, text, padding).
words() {
  local v
  for v in "$@"; do
    printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((v >> 24 & 255)) $((v >> 16 & 255)) \
      $((v >> 8 & 255)) $((v & 255)))"
  done
}
str() {
  words ${#1}
  printf '%s' "$1"
  head -c $(((4 - ${#1} % 4) % 4)) /dev/zero
}
