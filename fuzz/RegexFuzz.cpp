// Regular expressions: the first line of the input is the pattern, the rest
// the text searched. Sizes are bounded so a slow case is a finding, not noise.

#include <basics/QbString.h>
#include <basics/QbStringFind.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t split = input.find('\n');
    std::string pattern = input.substr(0, split);
    std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);
    if (pattern.size() > 256) return 0;
    try {
        QbStringFindRegEx regex(
            QbString(pattern.data(), uint32_t(pattern.size()), QbString::MULTI_BYTE));
        QbString subject(text.data(), uint32_t(text.size()), QbString::MULTI_BYTE);
        for (bool longest : {true, false}) {
            regex.setFindLongest(longest);
            uint32_t position = 0, length = 0;
            uint32_t from = 0;
            while (from <= subject.getLength() && regex.find(position, length, subject, from))
                from = position + (length ? length : 1);
        }
    } catch (const QbStringFindRegEx::ErrorExpected&) {
    } catch (const QbStringFindRegEx::ErrorUnexpected&) {}
    return 0;
}
