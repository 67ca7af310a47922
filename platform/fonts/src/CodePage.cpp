/*
 * Decodes single bytes of a Windows code page through iconv, with one 256-entry table per code
 * page. The first request for a code page builds its table under the mutex and keeps it in a
 * static map; later requests only look the byte up. A code page iconv does not know is kept too,
 * as a table of -1.
 */
#include <platformfonts/CodePage.h>

#include <iconv.h>
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace plat {

namespace {

// Unicode value per byte; -1 where the byte decodes to nothing on its own.
using ByteTable = std::array<int32_t, 256>;

ByteTable buildTable(int codePage) {
    ByteTable table;
    table.fill(-1);
    std::string name = "CP" + std::to_string(codePage);
    // The explicit byte order in "UTF-32LE" keeps iconv from writing a byte-order mark, which
    // would break the four-byte check below.
    iconv_t cd = iconv_open("UTF-32LE", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return table;
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[8] = {};
        char* inPtr = &in;
        size_t inLeft = 1;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
        size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // Exactly one character must come out of the one byte.
        if (done == static_cast<size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 4) continue;
        // In 1252, byte 0x80 comes out as AC 20 00 00, which gives 0x20AC.
        table[b] = static_cast<int32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    }
    iconv_close(cd);
    return table;
}

}  // namespace

bool decodeCodePageByte(int codePage, unsigned char byte, char32_t* out) {
    if (!out || codePage <= 0 || codePage > 65535) return false;
    static std::mutex mutex;
    static std::map<int, ByteTable> tables;
    int32_t value;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = tables.find(codePage);
        if (it == tables.end()) it = tables.emplace(codePage, buildTable(codePage)).first;
        value = it->second[byte];
    }
    if (value < 0) return false;
    *out = static_cast<char32_t>(value);
    return true;
}

}  // namespace plat
