/*
 * Turns text into numbers and back, steps a value inside its limits and builds prompts from
 * resource strings. The readers clamp or convert first and then report whether text was left over,
 * so a caller can have a value and a false answer together. Printing checks the caller's format
 * before it reaches snprintf. The functions keep no state of their own; strings come from the
 * shared resource store.
 */
#include "QbMfcNumbers.h"

#include <platformui/Resources.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qbmfc {

std::string trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

bool readInt(const std::string& text, int& value) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(start, &end, 10);
    // strtoll works in 64 bits and stops at its own limits, so "99999999999" arrives whole and
    // becomes INT_MAX here, before the cast could change it.
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    value = int(v);
    return *end == '\0';
}

bool readDouble(const std::string& text, double& value) {
    const char* start = text.c_str();
    char* end = nullptr;
    value = std::strtod(start, &end);
    return *end == '\0';
}

bool isFloatFormat(const std::string& format) {
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < format.size() && std::strchr("-+ #0", format[j])) ++j;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
        if (j < format.size() && format[j] == '.') {
            ++j;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
        }
        if (j >= format.size() || !std::strchr("eEfFgGaA", format[j])) return false;
        ++conversions;
        // Continue after the conversion letter. For "%.2g" j passes ".2" and stops at 'g', giving
        // one conversion; "%%" was skipped above and counts as none.
        i = j;
    }
    return conversions == 1;
}

bool acceptFormat(const char* who, const std::string& format) {
    if (isFloatFormat(format)) return true;
    std::fprintf(stderr, "%s: \"%s\" does not print one number\n", who, format.c_str());
    return false;
}

std::string printFloat(const std::string& format, double value) {
    char buffer[64];
    // The argument is a double, so a format that expects another type must not get here; "%g"
    // takes its place.
    std::snprintf(buffer, sizeof buffer, isFloatFormat(format) ? format.c_str() : "%g", value);
    return buffer;
}

std::string printInt(long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld", value);
    return buffer;
}

double step(double value, double increment, int delta, double low, double high) {
    double v = value + increment * double(delta);
    // NaN fails both comparisons below and would be returned as it is, so it is caught first.
    if (std::isnan(v)) return low;
    if (v < low) return low;
    if (v > high) return high;
    return v;
}

std::string uiString(unsigned id) {
    auto& store = plat::ui::ResourceStore::instance();
    auto m = store.load("ui", plat::ui::ResourceStore::userLanguage());
    // English is tried when the user's language lacks the module or just this string. If that
    // fails too, the answer is empty.
    if (!m || !m->string(id)) m = store.load("ui", "ENU");
    auto s = m ? m->string(id) : std::nullopt;
    return s.value_or("");
}

std::string rangePrompt(unsigned id, const std::string& low, const std::string& high) {
    std::string text = uiString(id), out;
    // One pass over the prompt: inserted numbers are not searched for %1 or %2 again, and any
    // other '%' is copied.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            out += text[i + 1] == '1' ? low : high;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace qbmfc
