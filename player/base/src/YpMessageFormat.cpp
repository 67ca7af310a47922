/*
 * Formats message texts whose arguments were described by another format string. argumentClasses
 * lists the types from the caller's format, fetchArguments reads the values in that order, and
 * formatInserts or formatPrintf then places them in the catalogue text. A conversion is carried
 * out only when its type equals that of the stored value; otherwise the formatter returns -1 and
 * the caller can use its own format. parseSpec reads the conversions for all of them.
 */
#include "YpMessageFormat.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace ypmsg {

namespace {

constexpr int kMaxWidth = 4096;  // widths and precisions a catalogue may ask for

// One printf conversion, without its '%'.
struct Spec {
    std::string text;  // flags, width, precision, length and conversion
    ArgClass cls;
    int stars = 0;         // '*' widths or precisions before the value
    bool literal = false;  // "%%"
};

// Moves p past the digits; no digits at all is fine, as a width is optional. Stopping above the
// limit also keeps value from overflowing: 4096 passes, 5000 does not.
bool readNumber(const char*& p) {
    long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        if (value > kMaxWidth) return false;
    }
    return true;
}

// Parses a conversion at p (just after '%'); answers the characters used, 0
// when it is not one this formatter can type.
size_t parseSpec(const char* p, Spec* spec) {
    // For "-8.3lf" this reads the flag, width 8, precision 3, length l and conversion f, sets the
    // class Double and returns 6.
    const char* start = p;
    spec->stars = 0;
    spec->literal = false;
    if (*p == '%') {
        spec->literal = true;
        spec->text.assign(1, '%');
        return 1;
    }
    while (*p && std::strchr("-+ #0'", *p)) ++p;
    if (*p == '*') {
        // A star takes its number from an int argument that comes before the value, so it has to
        // be counted.
        ++spec->stars;
        ++p;
    } else if (!readNumber(p)) {
        return 0;
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            ++spec->stars;
            ++p;
        } else if (!readNumber(p)) {
            return 0;
        }
    }
    enum { None, HH, H, L, LL, J, Z, T, BigL } length = None;
    // The doubled letters are tested first; otherwise "hh" would be read as h, with the second h
    // taken for the conversion.
    if (p[0] == 'h' && p[1] == 'h') {
        length = HH;
        p += 2;
    } else if (p[0] == 'l' && p[1] == 'l') {
        length = LL;
        p += 2;
    } else if (*p == 'h') {
        length = H, ++p;
    } else if (*p == 'l') {
        length = L, ++p;
    } else if (*p == 'j') {
        length = J, ++p;
    } else if (*p == 'z') {
        length = Z, ++p;
    } else if (*p == 't') {
        length = T, ++p;
    } else if (*p == 'L') {
        length = BigL, ++p;
    }
    const char conversion = *p;
    // The text ended in the middle of a conversion.
    if (!conversion) return 0;
    ++p;
    switch (conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            switch (length) {
                case None:
                case HH:
                // char and short arguments are promoted to int when passed through an ellipsis, so
                // they are fetched as int.
                case H: spec->cls = ArgClass::Int; break;
                case L: spec->cls = ArgClass::Long; break;
                case LL: spec->cls = ArgClass::LongLong; break;
                case J: spec->cls = ArgClass::IntMax; break;
                case Z: spec->cls = ArgClass::Size; break;
                case T: spec->cls = ArgClass::PtrDiff; break;
                default: return 0;
            }
            break;
        case 'c':
            if (length != None && length != L) return 0;
            spec->cls = length == L ? ArgClass::WideChar : ArgClass::Int;
            break;
        case 's':
            if (length != None && length != L) return 0;
            spec->cls = length == L ? ArgClass::WideString : ArgClass::String;
            break;
        case 'p':
            if (length != None) return 0;
            spec->cls = ArgClass::Pointer;
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            // An l changes nothing here: %lf and %f both take a double.
            if (length != None && length != L && length != BigL) return 0;
            spec->cls = length == BigL ? ArgClass::LongDouble : ArgClass::Double;
            break;
        // %n would make snprintf write through a pointer argument.
        default: return 0;  // %n and anything unknown
    }
    spec->text.assign(start, size_t(p - start));
    return size_t(p - start);
}

// Output buffer that cuts what does not fit and stays terminated.
struct Out {
    // Between calls length stays below size and buffer[length] is the terminator. The formatters
    // set this up by refusing size 0 and clearing the first byte.
    char* buffer;
    size_t size;
    size_t length = 0;

    void put(const char* text, size_t n) {
        if (length + 1 >= size) return;
        // With size 8 and length 5, a text of 4 bytes is cut to 2, leaving room for the
        // terminator.
        if (n > size - 1 - length) n = size - 1 - length;
        std::memcpy(buffer + length, text, n);
        length += n;
        buffer[length] = '\0';
    }
    void put(char c) { put(&c, 1); }

    bool convert(const Spec& spec, const Arg& arg) {
        // Signedness is not part of the class, so an int passed for %d may be shown with %u or %x,
        // but not with %ld.
        if (arg.cls != spec.cls) return false;
        // Only one value is passed on, so the spec must have no stars; both formatters refuse them
        // beforehand.
        const std::string format = "%" + spec.text;
        char* dst = buffer + length;
        const size_t room = size - length;
        int n = -1;
        switch (arg.cls) {
            case ArgClass::Int: n = std::snprintf(dst, room, format.c_str(), arg.i); break;
            case ArgClass::Long: n = std::snprintf(dst, room, format.c_str(), arg.l); break;
            case ArgClass::LongLong: n = std::snprintf(dst, room, format.c_str(), arg.ll); break;
            case ArgClass::IntMax: n = std::snprintf(dst, room, format.c_str(), arg.im); break;
            case ArgClass::Size: n = std::snprintf(dst, room, format.c_str(), arg.z); break;
            case ArgClass::PtrDiff: n = std::snprintf(dst, room, format.c_str(), arg.t); break;
            case ArgClass::Double: n = std::snprintf(dst, room, format.c_str(), arg.d); break;
            case ArgClass::LongDouble: n = std::snprintf(dst, room, format.c_str(), arg.ld); break;
            case ArgClass::String:
                // A null pointer for %s is undefined in snprintf, so a visible text stands in.
                n = std::snprintf(dst, room, format.c_str(), arg.s ? arg.s : "(null)");
                break;
            case ArgClass::Pointer: n = std::snprintf(dst, room, format.c_str(), arg.p); break;
            case ArgClass::WideChar:
                n = std::snprintf(dst, room, format.c_str(), wint_t(arg.wc));
                break;
            case ArgClass::WideString:
                n = std::snprintf(dst, room, format.c_str(), arg.ws ? arg.ws : L"(null)");
                break;
        }
        if (n < 0) return false;
        // snprintf returns the length it needed, not what it wrote: with room 3 and a result of
        // 10, only 2 characters were kept. A cut text is not a failure.
        length += size_t(n) < room ? size_t(n) : room - 1;
        return true;
    }
};

}  // namespace

// "%s: %*d%%" gives String, Int, Int: the star adds one and "%%" adds nothing. On false the list
// may be partly filled.
bool argumentClasses(const char* format, std::vector<ArgClass>* out) {
    out->clear();
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%') continue;
        Spec spec;
        const size_t used = parseSpec(p + 1, &spec);
        if (!used) return false;
        // Leaves p on the last character of the conversion; the loop steps past it.
        p += used;
        if (spec.literal) continue;
        for (int k = 0; k < spec.stars; ++k) out->push_back(ArgClass::Int);
        out->push_back(spec.cls);
    }
    return true;
}

// The classes must match the real arguments in order, because va_arg cannot check them. The list
// is used up, so callers pass a copy.
void fetchArguments(const std::vector<ArgClass>& classes, va_list args, std::vector<Arg>* out) {
    out->clear();
    for (ArgClass cls : classes) {
        Arg arg;
        arg.cls = cls;
        switch (cls) {
            case ArgClass::Int: arg.i = va_arg(args, int); break;
            case ArgClass::Long: arg.l = va_arg(args, long); break;
            case ArgClass::LongLong: arg.ll = va_arg(args, long long); break;
            case ArgClass::IntMax: arg.im = va_arg(args, intmax_t); break;
            case ArgClass::Size: arg.z = va_arg(args, size_t); break;
            case ArgClass::PtrDiff: arg.t = va_arg(args, ptrdiff_t); break;
            case ArgClass::Double: arg.d = va_arg(args, double); break;
            case ArgClass::LongDouble: arg.ld = va_arg(args, long double); break;
            case ArgClass::String: arg.s = va_arg(args, const char*); break;
            case ArgClass::Pointer: arg.p = va_arg(args, const void*); break;
            case ArgClass::WideChar: arg.wc = va_arg(args, wint_t); break;
            case ArgClass::WideString: arg.ws = va_arg(args, const wchar_t*); break;
        }
        out->push_back(arg);
    }
}

// Uses the insert notation of Windows message tables, where %1 names its argument, so a
// translation can reorder or repeat them. Returns the length kept after any cut, or -1.
int formatInserts(const char* text, const std::vector<Arg>& args, char* buffer, size_t size) {
    if (!size) return -1;
    buffer[0] = '\0';
    Out out{buffer, size};
    for (const char* p = text; *p; ++p) {
        if (*p != '%') {
            out.put(*p);
            continue;
        }
        const char c = *++p;
        if (!c) break;
        // %0 ends the message; what follows is left out.
        if (c == '0') break;
        switch (c) {
            case '%':
            case '.':
            case '!':
            case ' ': out.put(c); continue;
            case 'n': out.put('\n'); continue;
            case 'r': out.put('\r'); continue;
            case 't': out.put('\t'); continue;
            case 'b': out.put(' '); continue;
            default: break;
        }
        if (c < '1' || c > '9') {  // not an insert: keep both characters
            out.put('%');
            out.put(c);
            continue;
        }
        int number = c - '0';
        // At most two digits belong to the number: "%123" is insert 12 followed by a 3.
        if (p[1] >= '0' && p[1] <= '9') number = number * 10 + (*++p - '0');
        Spec spec;
        // In "%2!5d!" the part between the marks is "5d", and the second argument must be an Int.
        // The part has to be one whole conversion, so anything left over fails.
        if (p[1] == '!') {
            const char* end = std::strchr(p + 2, '!');
            if (!end) return -1;
            const std::string inner(p + 2, size_t(end - (p + 2)));
            if (parseSpec(inner.c_str(), &spec) != inner.size() || spec.literal || spec.stars)
                return -1;
            p = end;
        } else {
            // A bare insert means a string; used for an int argument it fails in convert.
            spec.text = "s";
            spec.cls = ArgClass::String;
        }
        // The number starts at 1, as its first digit is never 0, so the index cannot go below 0.
        if (number > int(args.size()) || !out.convert(spec, args[size_t(number) - 1])) return -1;
    }
    return int(out.length);
}

// Takes the arguments strictly in order. Too few make it fail, while surplus ones are ignored.
int formatPrintf(const char* text, const std::vector<Arg>& args, char* buffer, size_t size) {
    if (!size) return -1;
    buffer[0] = '\0';
    Out out{buffer, size};
    size_t next = 0;
    for (const char* p = text; *p; ++p) {
        if (*p != '%') {
            out.put(*p);
            continue;
        }
        Spec spec;
        const size_t used = parseSpec(p + 1, &spec);
        if (!used || spec.stars) return -1;
        p += used;
        if (spec.literal) {
            out.put('%');
            continue;
        }
        // The bound is tested before next advances, so no value past the end is read.
        if (next >= args.size() || !out.convert(spec, args[next++])) return -1;
    }
    return int(out.length);
}

}  // namespace ypmsg
