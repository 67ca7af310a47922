#include <sceneslimcore/VPTokenizer.h>

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace {

enum CharClass : uint8_t {
    C_OTHER = 0,
    C_SPACE = 1,
    C_ALPHA = 2,
    C_DIGIT = 4,
    C_IDCONT = 8,
    C_HEX = 16
};

constexpr std::array<uint8_t, 256> makeTable() {
    std::array<uint8_t, 256> t{};
    for (int c : {' ', '\t', '\n', '\v', '\f', '\r', ','}) t[c] |= C_SPACE;
    for (int c = 'a'; c <= 'z'; ++c) t[c] |= C_ALPHA | C_IDCONT;
    for (int c = 'A'; c <= 'Z'; ++c) t[c] |= C_ALPHA | C_IDCONT;
    // Bytes of UTF-8 sequences belong to names.
    for (int c = 0x80; c <= 0xFF; ++c) t[c] |= C_ALPHA | C_IDCONT;
    t['_'] |= C_ALPHA | C_IDCONT;
    t['-'] |= C_IDCONT;
    for (int c = '0'; c <= '9'; ++c) t[c] |= C_DIGIT | C_IDCONT | C_HEX;
    for (int c = 'a'; c <= 'f'; ++c) t[c] |= C_HEX;
    for (int c = 'A'; c <= 'F'; ++c) t[c] |= C_HEX;
    return t;
}

constexpr std::array<uint8_t, 256> kClass = makeTable();

inline uint8_t cls(char c) { return kClass[static_cast<unsigned char>(c)]; }

inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

constexpr uint64_t kTenToThe[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Reads the run of digits at `p` into `digits` (which wraps past 19 digits:
// `count` says so) and returns its end; eight bytes at a time where eight are
// left, as one word.
[[gnu::always_inline]] inline const char* readDigits(const char* p, const char* end,
                                                     uint64_t& digits, size_t& count) {
    if constexpr (std::endian::native == std::endian::little) {
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            uint64_t values = word - 0x3030303030303030ull;
            // The top bit of a byte is set when it is no digit; only the first
            // such byte counts, and no carry reaches it from the digits before.
            uint64_t other = ((word + 0x4646464646464646ull) | values) & 0x8080808080808080ull;
            int n = other ? std::countr_zero(other) / 8 : 8;
            if (n == 0) return p;
            // The n digits moved to the top, as an eight-digit number with
            // leading zeros, combined in pairs, fours and eights.
            values <<= 8 * (8 - n);
            values = values * 10 + (values >> 8);
            values = ((values & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
                      ((values >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >>
                     32;
            digits = digits * kTenToThe[n] + values;
            count += size_t(n);
            p += n;
            if (n < 8) return p;
        }
    }
    for (; p < end && isDigit(*p); ++p, ++count) digits = digits * 10 + uint64_t(*p - '0');
    return p;
}

// Skips white space, commas and comments from `p`, counting lines; returns
// the first byte of a token (or `end`). Runs of blanks (indentation) go eight
// bytes at a time.
[[gnu::always_inline]] inline const char* skipSpace(const char* p, const char* end, int& line) {
    while (p < end) {
        if (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            uint64_t other = word ^ 0x2020202020202020ull;
            if (other == 0) {
                p += 8;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little)
                p += std::countr_zero(other) / 8;
            if (p >= end) break;
        }
        char c = *p;
        if (cls(c) & C_SPACE) {
            if (c == '\n') ++line;
            ++p;
        } else if (c == '#') {
            while (p < end && *p != '\n') ++p;
        } else {
            break;
        }
    }
    return p;
}

// The decimal number whose digits start at `p` (after any sign; a digit or a
// "." and a digit are there), gathered into `d`; returns its end, or nullptr
// for a hexadecimal number, which the caller reads.
[[gnu::always_inline]] inline const char* scanDecimal(const char* p, const char* end, bool negative,
                                                      VPTokenizer::Decimal& d, bool& isFloat) {
    bool zeros = false;
    while (p < end && *p == '0') {
        ++p;
        zeros = true;
    }
    if (zeros && p < end && (*p == 'x' || *p == 'X')) return nullptr;
    // The value's digits and power of ten are gathered on the way.
    isFloat = false;
    uint64_t digits = 0;
    size_t count = 0;
    int64_t exponent = 0;
    p = readDigits(p, end, digits, count);
    if (p < end && *p == '.') {
        isFloat = true;
        size_t before = count;
        p = readDigits(p + 1, end, digits, count);
        exponent -= int64_t(count - before);
    }
    bool exact = count <= 19;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool minus = q < end && *q == '-';
        if (q < end && (*q == '+' || *q == '-')) ++q;
        if (q < end && isDigit(*q)) {
            int e = 0;
            for (; q < end && isDigit(*q); ++q)
                if (e < 10000) e = e * 10 + (*q - '0');
            exact = exact && e < 10000;
            exponent += minus ? -int64_t(e) : int64_t(e);
            p = q;
            isFloat = true;
        }
    }
    d = {digits, exact ? int(exponent) : 0, negative, exact};
    return p;
}

// Digits and power of ten both exact in T: one multiplication or division
// rounds the exact value once, as the general conversion does.
template <typename T>
bool exactValue(const VPTokenizer::Decimal& d, T& value) {
    constexpr uint64_t kMaxDigits = std::is_same_v<T, float> ? 1u << 24 : 1ull << 53;
    constexpr int kMaxPower = std::is_same_v<T, float> ? 10 : 22;
    static constexpr T kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (!d.exact || d.digits > kMaxDigits || d.exponent < -kMaxPower || d.exponent > kMaxPower)
        return false;
    T v = T(d.digits);
    v = d.exponent < 0 ? v / kPowers[-d.exponent] : v * kPowers[d.exponent];
    value = d.negative ? -v : v;
    return true;
}

// The number text without a leading "+", which from_chars refuses.
std::string_view unsignedPlus(std::string_view t) {
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    return t;
}

template <typename T>
T parseReal(std::string_view text) {
    text = unsignedPlus(text);
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow and underflow; strtod says which.
        std::string copy(text);
        if constexpr (std::is_same_v<T, float>)
            return std::strtof(copy.c_str(), nullptr);
        else
            return std::strtod(copy.c_str(), nullptr);
    }
    return value;
}

}  // namespace

void VPTokenizer::setText(std::string_view text) {
    text_ = text;
    pos_ = 0;
    line_ = 1;
    tokType_ = TokNone;
    token_ = {};
    pushedBack_ = false;
    releaseHook_ = {};
    releaseAt_ = SIZE_MAX;
}

void VPTokenizer::skipWhite() {
    while (pos_ < text_.size()) {
        char c = text_[pos_];
        if (c == ',' || !(cls(c) & C_SPACE)) break;
        if (c == '\n') ++line_;
        ++pos_;
    }
}

void VPTokenizer::nextToken() {
    if (pushedBack_) {
        pushedBack_ = false;
        return;
    }
    if (pos_ >= releaseAt_) releaseConsumed();
    // Locals, not members, in the loops: a member store could alias the text.
    const char* const s = text_.data();
    const char* const end = s + text_.size();
    const char* p = s + pos_;
    int line = line_;
    p = skipSpace(p, end, line);
    line_ = line;
    if (p >= end) {
        pos_ = text_.size();
        tokType_ = TokNone;
        token_ = {};
        return;
    }
    const char* const start = p;
    auto finish = [&](const char* stop, int type) {
        pos_ = size_t(stop - s);
        token_ = std::string_view(start, size_t(stop - start));
        tokType_ = type;
    };
    char c = *p;
    uint8_t k = cls(c);
    if (k & C_ALPHA) {
        ++p;
        while (p < end && (cls(*p) & C_IDCONT)) ++p;
        std::string_view word(start, size_t(p - start));
        finish(p, (word == "TRUE" || word == "FALSE") ? TokBoolean : TokId);
        return;
    }
    if (c == '-' || c == '+' || c == '.' || (k & C_DIGIT)) {
        if (c == '-' || c == '+') ++p;
        bool digitsAhead =
            p < end && ((cls(*p) & C_DIGIT) || (*p == '.' && p + 1 < end && (cls(p[1]) & C_DIGIT)));
        if (!digitsAhead) {
            // A sign or a "." on its own.
            finish(start + 1, TokChar);
            return;
        }
        bool isFloat;
        if (const char* stop = scanDecimal(p, end, c == '-', decimal_, isFloat)) {
            finish(stop, isFloat ? TokFloat : TokInt);
            return;
        }
        while (*p == '0') ++p;
        ++p;  // the "x"
        while (p < end && (cls(*p) & C_HEX)) ++p;
        decimal_ = {};
        finish(p, TokInt);
        return;
    }
    if (c == '"') {
        ++p;
        while (p < end && *p != '"') {
            if (*p == '\\' && p + 1 < end) ++p;
            if (*p == '\n') ++line;
            ++p;
        }
        if (p < end) ++p;  // the closing quote
        line_ = line;
        finish(p, TokString);
        return;
    }
    finish(start + 1, TokChar);
}

template <typename T>
size_t VPTokenizer::readList(std::vector<T>& out, int perElement, size_t limit) {
    if (pushedBack_) return 0;
    const char* const s = text_.data();
    const char* const end = s + text_.size();
    const char* p = s + pos_;
    int line = line_;
    size_t elements = 0;
    T element[4];
    while (elements < limit) {
        const char* q = p;
        int lines = line;
        int j = 0;
        for (; j < perElement; ++j) {
            q = skipSpace(q, end, lines);
            if (q >= end) break;
            char c = *q;
            const char* digits = c == '-' ? q + 1 : q;
            if (digits >= end) break;
            // Only what nextToken would read as a decimal number with these
            // digits; a "+", a hexadecimal or an inexact number is left to it.
            bool ahead =
                isDigit(*digits) || (*digits == '.' && digits + 1 < end && isDigit(digits[1]));
            if (!ahead) break;
            Decimal d;
            bool isFloat;
            const char* stop = scanDecimal(digits, end, c == '-', d, isFloat);
            if (!stop) break;
            if constexpr (std::is_same_v<T, float>) {
                if (!exactValue(d, element[j])) break;
            } else {
                if (isFloat || !d.exact || d.digits > uint64_t(INT32_MAX) + d.negative) break;
                element[j] = d.negative ? int32_t(-int64_t(d.digits)) : int32_t(d.digits);
            }
            q = stop;
        }
        if (j < perElement) break;
        for (int i = 0; i < perElement; ++i) out.push_back(element[i]);
        p = q;
        line = lines;
        ++elements;
        if (size_t(p - s) >= releaseAt_) {
            pos_ = size_t(p - s);
            line_ = line;
            releaseConsumed();
        }
    }
    pos_ = size_t(p - s);
    line_ = line;
    return elements;
}

size_t VPTokenizer::readFloats(std::vector<float>& out, int perElement, size_t limit) {
    return readList(out, perElement, limit);
}

size_t VPTokenizer::readInts(std::vector<int32_t>& out, size_t limit) {
    return readList(out, 1, limit);
}

void VPTokenizer::setReleaseHook(std::function<void(size_t)> hook, size_t step) {
    releaseHook_ = std::move(hook);
    releaseStep_ = step;
    releaseAt_ = releaseHook_ && step ? pos_ + step : SIZE_MAX;
}

void VPTokenizer::releaseConsumed() {
    releaseAt_ = pos_ + releaseStep_;
    // One step is kept behind the position for looking back.
    if (pos_ > releaseStep_) releaseHook_(pos_ - releaseStep_);
}

bool VPTokenizer::isHex() const {
    // A hexadecimal token is "0x" or "0X" after an optional sign, then digits;
    // leading zeros before the "x" are allowed.
    std::string_view t = token_;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
    size_t i = 0;
    while (i < t.size() && t[i] == '0') ++i;
    return i > 0 && i < t.size() && (t[i] == 'x' || t[i] == 'X');
}

int64_t VPTokenizer::hexMagnitude(bool& overflow) const {
    size_t x = token_.find_first_of("xX");
    uint64_t m = 0;
    overflow = false;
    for (size_t i = x + 1; i < token_.size(); ++i) {
        char c = token_[i];
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                         : c - 'A' + 10;
        m = m * 16 + d;
        if (m > 0xFFFFFFFFull) overflow = true;
        if (overflow) m = 0x100000000ull;
    }
    return static_cast<int64_t>(m);
}

bool VPTokenizer::intValue(int32_t& value, bool asWord) const {
    if (tokType_ != TokInt) return false;
    int64_t v;
    bool word = asWord;
    // An exact decimal is never hexadecimal.
    if (decimal_.exact) {
        if (decimal_.digits > uint64_t(INT64_MAX)) return false;
        v = decimal_.negative ? -int64_t(decimal_.digits) : int64_t(decimal_.digits);
    } else if (isHex()) {
        bool overflow;
        v = hexMagnitude(overflow);
        if (overflow) return false;
        if (token_[0] == '-') v = -v;
        word = true;
    } else {
        std::string_view t = unsignedPlus(token_);
        auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc()) return false;
    }
    if (v < INT32_MIN || v > (word ? int64_t(UINT32_MAX) : int64_t(INT32_MAX))) return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
}

float VPTokenizer::floatValue() const {
    if (float quick; exactValue(number(), quick)) return quick;
    if (tokType_ == TokInt && isHex()) return static_cast<float>(doubleValue());
    return parseReal<float>(token_);
}

double VPTokenizer::doubleValue() const {
    if (double quick; exactValue(number(), quick)) return quick;
    if (tokType_ == TokInt && isHex()) {
        double m = 0;
        for (size_t i = token_.find_first_of("xX") + 1; i < token_.size(); ++i) {
            char c = token_[i];
            m = m * 16 + ((c >= '0' && c <= '9')   ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                   : c - 'A' + 10);
        }
        return token_[0] == '-' ? -m : m;
    }
    return parseReal<double>(token_);
}
