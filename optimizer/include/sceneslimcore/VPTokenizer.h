#pragma once
// Splits a VRML97 text into the tokens the optimiser's parser reads: words,
// numbers, booleans, strings and single characters. White space includes the
// comma, "#" starts a comment to the end of the line. The text is not copied:
// it must outlive the tokenizer, and a token's text stays valid with it.

#include <cstdint>
#include <string_view>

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
    // Reads the next token (or returns the current one again after pushBack()).
    void nextToken();
    // The next nextToken() returns the current token again (one deep).
    void pushBack() { pushedBack_ = true; }
    // Skips white space only: no commas, no comments.
    void skipWhite();

    int tokType() const { return tokType_; }
    std::string_view token() const { return token_; }
    int line() const { return line_; }
    // The text from the current position on.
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

    // Position snapshot, for looking further ahead than one token.
    struct State {
        size_t pos;
        int line;
        int tokType;
        std::string_view token;
        bool pushedBack;
    };
    State save() const { return {pos_, line_, tokType_, token_, pushedBack_}; }
    void restore(const State& s);

private:
    bool isHex() const;
    int64_t hexMagnitude(bool& overflow) const;

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    int tokType_ = TokNone;
    std::string_view token_;
    bool pushedBack_ = false;
};
