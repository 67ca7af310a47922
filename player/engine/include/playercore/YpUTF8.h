#pragma once
// UTF-8 conversion of the engine: VRML97 strings stay bytes until text is
// drawn. Code points are written big-endian in the larger of their own byte
// count (1 below 256, 2 below 65536, else 4) and the unit width. Invalid
// bytes (bad lead bytes, truncated or overlong sequences, bad continuation
// bytes) are logged (0x400003f4) and become one unit of blanks; nothing is
// read past the input.

#include <cstdint>
#include <string>

// 0 for bytes that cannot start a sequence (0x80-0xBF, 0xFE, 0xFF), else the
// number of leading one bits (1 for ASCII).
int CalculateUTF8SequenceLength(unsigned char lead);
// The value bits of a lead byte of that sequence length, and of the
// following bytes (0x3F).
void CalculateUTF8Masks(int length, unsigned char* leadMask, unsigned char* followMask);
// Decodes one complete, checked sequence of `length` bytes.
uint32_t UTF8ToUCSChar(const unsigned char* text, int length);

// Converts `length` bytes (a zero byte ends the text) into `output`, writing
// at most outputSize bytes; *bytesWritten gets the number written. Unit width
// 1 to 4 (0 counts as 1, more as 4). 1 when some character needed more bytes
// than the unit width, else 0.
int UTF8ToUCSBuffer(const char* text, int length, unsigned char* output, int outputSize,
                    int* bytesWritten, int unitWidth);

// Converts a text for the dashboard: UTF-16 units always, and one ANSI
// (Latin-1) byte per unit when the font layer does not draw Unicode ('-' for
// units it cannot show). Logs 0x80000560 when a character did not fit 16 bits.
// Answers whether the font layer draws Unicode.
int UTF8ToString(const char* text, std::u16string* utf16, std::string* ansi, int* unitCount);

// The font layer's answer to "do you draw Unicode?"; null restores the
// default, yes.
void ypSetUnicodeTextQuery(int (*query)());
