#pragma once
// Splits a VRML97 text into the tokens the optimiser's parser reads: words,
// numbers, booleans, strings and single characters. White space includes the
// comma, "#" starts a comment to the end of the line. The text is not copied:
// it must outlive the tokenizer, and a token's text stays valid with it.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class VPTokenizer {
public:
    enum TokType {
        TokNone = 0,
        TokId = 1,
        TokFloat = 2,
        TokInt = 3,
        TokBoolean = 4,
        TokString = 5,
        TokChar = 6
    };

    void setText(std::string_view text);
    // Calls `hook` with an offset each time the reading has gone `step` bytes
    // further: the text before the offset is read and will not be looked at
    // again (setText ends it).
    void setReleaseHook(std::function<void(size_t)> hook, size_t step);
    // Reads the next token (or returns the current one again after pushBack()).
    void nextToken();
    // The next nextToken() returns the current token again (one deep).
    void pushBack() { pushedBack_ = true; }
    // Skips white space only: no commas, no comments.
    void skipWhite();

    int tokType() const { return tokType_; }
    std::string_view token() const { return token_; }
    int line() const { return line_; }
    // The current position in the text, and the text from there on.
    size_t offset() const { return pos_; }
    std::string_view rest() const { return text_.substr(pos_); }

    bool isChar(char c) const { return tokType_ == TokChar && token_[0] == c; }
    bool isWord(std::string_view word) const { return tokType_ == TokId && token_ == word; }
    bool boolValue() const { return token_ == "TRUE"; }

    // Values of a number token. intValue: a TokInt within 32 bits (a hexadecimal
    // or, with `asWord`, a decimal up to 0xFFFFFFFF is taken as a 32-bit word);
    // false when it does not fit. floatValue/doubleValue: any number token.
    bool intValue(int32_t& value, bool asWord = false) const;
    float floatValue() const;
    double doubleValue() const;

    // Reads whole elements of `perElement` numbers (at most `limit` elements)
    // of a list into `out`, converting each number as it is scanned, as long as
    // they are decimal numbers whose value needs no general conversion (ints:
    // 32-bit decimals). Stops before the first element that is not, for
    // nextToken to read; returns the count of elements read.
    size_t readFloats(std::vector<float>& out, int perElement, size_t limit);
    size_t readInts(std::vector<int32_t>& out, size_t limit);

    // A decimal number token as digits and a power of ten, gathered while
    // reading it; `exact` when the digits hold every one of the text's (at most
    // 19) and the exponent is in range. Hexadecimal tokens are never exact.
    struct Decimal {
        uint64_t digits = 0;
        int exponent = 0;
        bool negative = false;
        bool exact = false;
    };

private:
    template <typename T>
    size_t readList(std::vector<T>& out, int perElement, size_t limit);
    bool isHex() const;
    int64_t hexMagnitude(bool& overflow) const;
    // The current token's decimal form; not exact unless it is a number.
    Decimal number() const {
        return tokType_ == TokInt || tokType_ == TokFloat ? decimal_ : Decimal{};
    }
    void releaseConsumed();

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    int tokType_ = TokNone;
    std::string_view token_;
    Decimal decimal_;
    bool pushedBack_ = false;
    std::function<void(size_t)> releaseHook_;
    size_t releaseStep_ = 0;
    size_t releaseAt_ = SIZE_MAX;
};
