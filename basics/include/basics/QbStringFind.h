#pragma once
// Pattern search over strings. QbStringFindRegEx compiles a small regular-
// expression language once, at construction, into an automaton that every
// search simulates from each start position in turn (no backtracking).
#include <basics/QbString.h>

struct QbRegExProgram;

class QbStringFind {
public:
    virtual ~QbStringFind() = default;
    // Searches text from index from to its end: true with the match's start
    // and length, false (outputs untouched) when nothing matches.
    virtual bool find(uint32_t& position, uint32_t& length, const QbString& text,
                      uint32_t from) = 0;
};

class QbStringFindRegEx : public QbStringFind {
public:
    // Thrown by the constructor: a ")" or "]" was missing at position.
    struct ErrorExpected {
        uint32_t position;
        QbString text;
    };
    // Thrown by the constructor: the character at position cannot stand there.
    struct ErrorUnexpected {
        uint32_t position;
        QbString text;
    };

    explicit QbStringFindRegEx(const QbString& pattern);
    QbStringFindRegEx(const QbStringFindRegEx& other);
    QbStringFindRegEx& operator=(const QbStringFindRegEx& other);
    ~QbStringFindRegEx() override;

    bool isFindLongest() const { return findLongest; }
    void setFindLongest(bool on) { findLongest = on; }
    bool find(uint32_t& position, uint32_t& length, const QbString& text, uint32_t from) override;

protected:
    bool find(const QbString& text, uint32_t from, uint32_t to, uint32_t& position,
              uint32_t& length);

private:
    void release();

    QbRegExProgram* program;
    bool findLongest = true;
};
