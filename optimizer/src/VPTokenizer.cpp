#include <sceneslimcore/VPTokenizer.h>

#include <array>
#include <charconv>
#include <cstdlib>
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
}

void VPTokenizer::restore(const State& s) {
    pos_ = s.pos;
    line_ = s.line;
    tokType_ = s.tokType;
    token_ = s.token;
    pushedBack_ = s.pushedBack;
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
    const size_t n = text_.size();
    const char* s = text_.data();
    // White space, commas and comments.
    while (pos_ < n) {
        char c = s[pos_];
        if (cls(c) & C_SPACE) {
            if (c == '\n') ++line_;
            ++pos_;
        } else if (c == '#') {
            while (pos_ < n && s[pos_] != '\n') ++pos_;
        } else {
            break;
        }
    }
    if (pos_ >= n) {
        tokType_ = TokNone;
        token_ = {};
        return;
    }
    const size_t start = pos_;
    char c = s[pos_];
    uint8_t k = cls(c);
    if (k & C_ALPHA) {
        ++pos_;
        while (pos_ < n && (cls(s[pos_]) & C_IDCONT)) ++pos_;
        token_ = text_.substr(start, pos_ - start);
        tokType_ = (token_ == "TRUE" || token_ == "FALSE") ? TokBoolean : TokId;
        return;
    }
    if (c == '-' || c == '+' || c == '.' || (k & C_DIGIT)) {
        size_t p = pos_;
        if (c == '-' || c == '+') ++p;
        bool digitsAhead = p < n && ((cls(s[p]) & C_DIGIT) ||
                                     (s[p] == '.' && p + 1 < n && (cls(s[p + 1]) & C_DIGIT)));
        if (!digitsAhead) {
            // A sign or a "." on its own.
            pos_ = start + 1;
            token_ = text_.substr(start, 1);
            tokType_ = TokChar;
            return;
        }
        bool zeros = false;
        while (p < n && s[p] == '0') {
            ++p;
            zeros = true;
        }
        if (zeros && p < n && (s[p] == 'x' || s[p] == 'X')) {
            ++p;
            while (p < n && (cls(s[p]) & C_HEX)) ++p;
            pos_ = p;
            token_ = text_.substr(start, pos_ - start);
            tokType_ = TokInt;
            return;
        }
        bool isFloat = false;
        while (p < n && (cls(s[p]) & C_DIGIT)) ++p;
        if (p < n && s[p] == '.') {
            isFloat = true;
            ++p;
            while (p < n && (cls(s[p]) & C_DIGIT)) ++p;
        }
        if (p < n && (s[p] == 'e' || s[p] == 'E')) {
            size_t q = p + 1;
            if (q < n && (s[q] == '+' || s[q] == '-')) ++q;
            if (q < n && (cls(s[q]) & C_DIGIT)) {
                while (q < n && (cls(s[q]) & C_DIGIT)) ++q;
                p = q;
                isFloat = true;
            }
        }
        pos_ = p;
        token_ = text_.substr(start, pos_ - start);
        tokType_ = isFloat ? TokFloat : TokInt;
        return;
    }
    if (c == '"') {
        size_t p = pos_ + 1;
        while (p < n && s[p] != '"') {
            if (s[p] == '\\' && p + 1 < n) ++p;
            if (s[p] == '\n') ++line_;
            ++p;
        }
        if (p < n) ++p;  // the closing quote
        pos_ = p;
        token_ = text_.substr(start, pos_ - start);
        tokType_ = TokString;
        return;
    }
    ++pos_;
    token_ = text_.substr(start, 1);
    tokType_ = TokChar;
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
    if (isHex()) {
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
    if (tokType_ == TokInt && isHex()) return static_cast<float>(doubleValue());
    return parseReal<float>(token_);
}

double VPTokenizer::doubleValue() const {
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
