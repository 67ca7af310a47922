/*
 * Allocates, measures and frees length-prefixed UTF-16 strings and converts between UTF-8 and
 * UTF-16. A BSTR points just past its 32-bit byte count, so measuring and freeing step back to
 * that prefix and work only on pointers made by the allocators here. The conversions replace
 * malformed input with U+FFFD and carry on.
 */
#include <com/Bstr.h>

#include <platform/Utf8.h>

#include <cstdlib>
#include <cstring>

namespace com {

namespace {

// The byte length before the text, as the prefix holds it.
uint32_t* bstrPrefix(const char16_t* text) {
    return reinterpret_cast<uint32_t*>(const_cast<char16_t*>(text)) - 1;
}

constexpr char32_t kReplacement = 0xFFFD;

// One UTF-8 sequence at text[i]; advances i; kReplacement for a bad one
// (overlong, surrogate, beyond U+10FFFF or cut short).
char32_t readUtf8(const std::string& text, size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80) return b0;
    const int extra = b0 >= 0xC2 && b0 <= 0xDF   ? 1
                      : b0 >= 0xE0 && b0 <= 0xEF ? 2
                      : b0 >= 0xF0 && b0 <= 0xF4 ? 3
                                                 : -1;
    if (extra < 0) return kReplacement;
    // The mask drops the length bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further
    // bytes. E2 82 AC gives 2, then 0x82, then 0x20AC.
    char32_t c = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call starts with it: C3 41 yields U+FFFD
        // and then "A".
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return kReplacement;
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // Indexed by the number of further bytes, the smallest value that needs that length; E0 80 80
    // decodes to 0, below 0x800, and is refused as overlong.
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    return c;
}

}  // namespace

BSTR sysAllocStringLen(const char16_t* text, uint32_t length) {
    // Keeps prefix, text and terminator together within 32 bits, so the byte count fits its field.
    if (length > (UINT32_MAX - sizeof(uint32_t) - sizeof(char16_t)) / sizeof(char16_t))
        return nullptr;
    const size_t bytes = size_t(length) * sizeof(char16_t);
    auto* block = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) + bytes + sizeof(char16_t)));
    if (!block) return nullptr;
    // The count is in bytes and leaves out the terminator: "abc" stores 6.
    block[0] = uint32_t(bytes);
    auto* out = reinterpret_cast<char16_t*>(block + 1);
    if (text)
        std::memcpy(out, text, bytes);
    else
        std::memset(out, 0, bytes);
    out[length] = 0;
    return out;
}

BSTR sysAllocString(const char16_t* text) {
    if (!text) return nullptr;
    size_t length = 0;
    while (text[length]) ++length;
    if (length > UINT32_MAX) return nullptr;
    return sysAllocStringLen(text, uint32_t(length));
}

void sysFreeString(BSTR text) {
    // The prefix is the start of the malloc block, so that address must be freed, not the text's.
    if (text) std::free(bstrPrefix(text));
}

uint32_t sysStringLen(const char16_t* text) {
    return text ? *bstrPrefix(text) / uint32_t(sizeof(char16_t)) : 0;
}

std::string w2a(const char16_t* text, size_t length) {
    std::string out;
    if (!text) return out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the increment skips the low
            // surrogate just used.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        plat::appendUtf8(out, c);
    }
    return out;
}

// The length comes from the prefix, so embedded zeros survive, but a plain zero-terminated text
// must not be passed here.
std::string w2a(const char16_t* bstr) { return w2a(bstr, sysStringLen(bstr)); }

std::u16string a2w(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = readUtf8(text, i);
        if (c >= 0x10000) {
            // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D
            // and lower ten bits 0x200 give DE00.
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

BSTR bstrFromUtf8(const std::string& text) {
    const std::u16string wide = a2w(text);
    if (wide.size() > UINT32_MAX) return nullptr;
    return sysAllocStringLen(wide.data(), uint32_t(wide.size()));
}

}  // namespace com
