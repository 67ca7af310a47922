#include <basics/QbHashOnString.h>

#include <basics/QbComparatorOf.h>

uint32_t QbHashOnString::operator()(const QbString& s) const {
    uint32_t h = 0;
    for (uint32_t i = 0, n = s.getLength(); i < n; ++i) {
        h = (h << 4) + s.get(i);
        if (uint32_t top = h & 0xF0000000u) {
            h ^= top >> 24;
            h &= ~top;
        }
    }
    return h;
}

namespace {
template <class Map>
int32_t compareStrings(const QbString& a, const QbString& b, Map map) {
    if (a == b) return 0;
    uint32_t n = a.getLength() < b.getLength() ? a.getLength() : b.getLength();
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t x = map(a.get(i)), y = map(b.get(i));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.getLength() == b.getLength()) return 0;
    return a.getLength() < b.getLength() ? -1 : 1;
}
}  // namespace

int32_t QbComparatorOfString::operator()(const QbString& a, const QbString& b) const {
    return compareStrings(a, b, [](uint32_t c) { return c; });
}

int32_t QbNoCaseComparatorOfString::operator()(const QbString& a, const QbString& b) const {
    return compareStrings(a, b, [](uint32_t c) { return QbString::toUpper(c); });
}
