// The player's URL parsing, normalisation and resolution, and its UTF-8
// conversion. The first line of the input is a base URL; every further line
// is parsed, normalised, resolved against the base and converted from UTF-8
// in every unit width.

#include <playercore/YpURL.h>
#include <playercore/YpUTF8.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

void convertUtf8(const std::string& text) {
    std::vector<unsigned char> out(text.size() * 4 + 4);
    for (int width = 0; width <= 5; ++width) {
        int written = 0;
        UTF8ToUCSBuffer(text.data(), int(text.size()), out.data(), int(out.size()), &written,
                        width);
        // A buffer too small for the text is cut, never overrun.
        UTF8ToUCSBuffer(text.data(), int(text.size()), out.data(), int(text.size() / 2), &written,
                        width);
    }
    std::u16string utf16;
    std::string ansi;
    int units = 0;
    UTF8ToString(text.c_str(), &utf16, &ansi, &units);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    YpBaseURLList bases;
    for (bool first = true; start <= input.size(); first = false) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(start, end - start);
        start = end + 1;
        convertUtf8(line);
        if (first) {
            bases.addBaseURL(line.c_str());
            continue;
        }
        YpURL* url = new YpURL(line.c_str());
        url->ref();
        url->unref();
        YpString normal(line.c_str());
        normalizeURL(normal);
        YpString resolved;
        bases.resolveURL(line.c_str(), resolved, -1);
        bases.addBaseURL(line.c_str());
        bases.setBaseURLIndex(int(line.size() % 4) - 1);
    }
    return 0;
}
