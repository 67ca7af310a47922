#pragma once
// Formatting of catalogue texts with the caller's arguments. The argument
// types come from the caller's own English format, so a catalogue text can
// never make the log read an argument as something it is not: a text whose
// inserts do not fit the arguments is refused and the English text is used.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ypmsg {

enum class ArgClass : uint8_t {
    Int,
    Long,
    LongLong,
    IntMax,
    Size,
    PtrDiff,
    Double,
    LongDouble,
    String,
    Pointer,
    WideChar,
    WideString
};

struct Arg {
    ArgClass cls;
    union {
        int i;
        long l;
        long long ll;
        intmax_t im;
        size_t z;
        ptrdiff_t t;
        double d;
        long double ld;
        const char* s;
        const void* p;
        unsigned wc;
        const wchar_t* ws;
    };
};

// The classes of the arguments a printf format takes, in order ('*' widths
// and precisions count as Int). False for a format with a conversion that
// cannot be typed (such as %n).
bool argumentClasses(const char* format, std::vector<ArgClass>* out);
void fetchArguments(const std::vector<ArgClass>& classes, va_list args, std::vector<Arg>* out);

// A message-table text: %1 .. %99 insert argument n, with an optional printf
// conversion between '!' marks (%2!d!; %1 alone is %1!s!); %% %n %r %t %b %.
// %! and "% " are escapes, %0 ends the text. Writes at most size bytes
// (terminated) and answers the characters produced, or -1 when an insert does
// not fit the arguments.
int formatInserts(const char* text, const std::vector<Arg>& args, char* buffer, size_t size);
// A printf text whose conversions take the arguments in order; -1 when a
// conversion does not fit its argument.
int formatPrintf(const char* text, const std::vector<Arg>& args, char* buffer, size_t size);

}  // namespace ypmsg
