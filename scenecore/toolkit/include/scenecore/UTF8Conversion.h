#pragma once
// Conversions between UTF-8 text and fixed-width UCS units, exported with the
// font interface. The text nodes turn their strings into 2-byte characters
// (high byte first) with UTF8ToUCSBuffer before they fetch glyphs.
//
// A unit width is the number of bytes of one UCS unit; both buffer functions
// take 0 as 1, keep 1 to 4 and take any other value as 4. Output buffers are
// not sized by the functions: call them first with a null buffer to learn
// the length, then pass a buffer of that length plus one byte for the final
// zero. Inputs longer than kUTF8MaxInputLength bytes are refused: nothing is
// converted, the length is 0 and only the final zero is written.

#include <cstdint>

constexpr int kUTF8MaxInputLength = 0x1FFFFFFF;

extern "C" {

// Bytes `value` needs in UTF-8 (1 to 6), 0 when its top bit is set. With an
// output and a non-zero count, writes the bytes and a zero byte.
int UCSToUTF8Char(uint32_t value, char* out);

// Encodes the little-endian units of `in` (a trailing partial unit is
// skipped; a 3-byte unit contributes its first byte). Sets *outLength (when
// not null) to the bytes written without the final zero. Returns 0.
int UCSToUTF8Buffer(const void* in, int inLength, int unitWidth, char* out, int* outLength);

// Decodes one sequence into *value: width code 1 (below 0x100), 2 (below
// 0x10000) or 4; 0 and value 0 for a null argument, an invalid lead byte or a
// following byte that is not 10xxxxxx (so a zero byte ends any sequence).
// Overlong forms are accepted.
int UTF8ToUCSChar(const char* in, uint32_t* value);

// Decodes `in` into units of `unitWidth` bytes, each value in max(its width
// code, unit width) bytes, most significant first. A byte that starts no
// complete valid sequence within the input is consumed alone and gives one
// unit of 0x20 bytes. Sets *outLength (when not null) to the bytes written
// without the final zero. Returns 1 when some value needed more bytes than
// the unit width, else 0.
int UTF8ToUCSBuffer(const char* in, int inLength, void* out, int* outLength, int unitWidth);

// Length of the sequence the byte begins (1 to 6); 0 for null, 0x80-0xBF,
// 0xFE and 0xFF.
int CalculateUTF8SequenceLength(const char* lead);

// The lead byte's marker and mask for a sequence of `count` bytes (0 and 0
// for a count outside 1-6); null pointers are skipped.
void CalculateUTF8Masks(int count, unsigned char* marker, unsigned char* mask);

}  // extern "C"
