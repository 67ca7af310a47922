#pragma once
// COM strings: BSTR, a UTF-16 text with its byte length stored just before
// it and a terminating zero after it, owned by whoever the interface says;
// and the conversions between the system's UTF-8 text and UTF-16.

#include <cstddef>
#include <cstdint>
#include <string>

namespace com {

using BSTR = char16_t*;

// A new BSTR holding `length` units of `text` (zeros when text is null);
// null when `length` is too large or memory is short.
BSTR sysAllocStringLen(const char16_t* text, uint32_t length);
// A new BSTR of a zero-terminated text; null for null.
BSTR sysAllocString(const char16_t* text);
// Frees a BSTR; null is accepted.
void sysFreeString(BSTR text);
// The length in UTF-16 units (0 for null).
uint32_t sysStringLen(const char16_t* text);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string w2a(const char16_t* text, size_t length);
// A BSTR (null is empty) to UTF-8.
std::string w2a(const char16_t* bstr);
// UTF-8 to UTF-16; a byte that starts no valid sequence becomes U+FFFD.
std::u16string a2w(const std::string& text);
// A new BSTR of a UTF-8 text.
BSTR bstrFromUtf8(const std::string& text);

}  // namespace com
