#pragma once
// Decoding of single bytes in a Windows code page ("ANSI" text) into Unicode,
// for font interfaces whose callers still pass 8-bit character codes.

namespace plat {

// The Unicode value that `byte` stands for in Windows code page `codePage`
// (1252, 1251, 932, ...). False when the code page is unknown or the byte
// alone is no character of it (an unassigned code, or the lead byte of a
// multi-byte character). Tables are built once per code page; thread-safe.
bool decodeCodePageByte(int codePage, unsigned char byte, char32_t* out);

}  // namespace plat
