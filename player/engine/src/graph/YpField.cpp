/*
 * Reads, stores, copies and writes VRML field values, single ones and lists. Text comes in token
 * by token through setComponentFromString, where the token's index picks the component or element,
 * and goes out through writeValue, with numbers in a short form that reads back equal.
 * YpField::update pulls a value from its source and marks the route table entry current. Lists
 * share the growing block of YpMField, and subclasses supply the element rules. Node fields take
 * one reference per slot and register a holder if given one, so a release has to name the same
 * holder as the store.
 */
#include <playercore/YpField.h>

#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpRouteTable.h>
#include <playercore/YpSFields.h>
#include <playercore/YpTemplateNode.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

// Indexed by the type code, so the order has to match the field type codes.
const char* const kTypeNames[kYpFieldTypeCount] = {
    "SFBool", "SFColor",    "SFFloat",  "SFImage", "SFInt32", "SFNode",  "SFRotation", "SFString",
    "SFTime", "SFVec2f",    "SFVec3f",  "MFBool",  "MFColor", "MFFloat", "MFImage",    "MFInt32",
    "MFNode", "MFRotation", "MFString", "MFTime",  "MFVec2f", "MFVec3f"};

void writeBlanks(std::FILE* file, int n) {
    for (int i = 0; i < n; ++i) std::fputc(' ', file);
}

// Digits after an optional "0x": the value, saturated to 64 bits.
uint64_t parseDigits(const char* text) {
    int base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    }
    uint64_t v = 0;
    // Reading stops at the first character that is no digit, so "12abc" gives 12 and a text
    // without digits 0. On overflow from_chars leaves v untouched, which is why the error code is
    // tested.
    const auto [end, ec] = std::from_chars(text, text + std::strlen(text), v, base);
    return ec == std::errc::result_out_of_range ? UINT64_MAX : v;
}

// Plain decimals of at most 15 digits are exact as integers, and so are
// powers of ten up to 1e22: their quotient is the correctly rounded value,
// the same as strtod's. False for anything else.
bool parseShortDecimal(const char* p, double* value) {
    static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // The sign is applied to the finished double, not to the integer, so that "-0" becomes
    // negative zero.
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    uint64_t mantissa = 0;
    int digits = 0, fraction = -1;
    // For "-12.5" the mantissa grows to 125 with one fraction digit, and 125 / 10 with the sign
    // gives -12.5. fraction stays -1 until the point is seen.
    for (;; ++p) {
        if (*p >= '0' && *p <= '9') {
            mantissa = mantissa * 10 + uint64_t(*p - '0');
            // Leading zeros count as digits too, so a text such as "0.000000000000001" takes the
            // slower path though its mantissa is small.
            if (++digits > 15) return false;
            if (fraction >= 0) ++fraction;
        } else if (*p == '.' && fraction < 0) {
            fraction = 0;
        } else {
            break;
        }
    }
    // An exponent, a second point, a hexadecimal "x" or any trailing character stops the loop
    // early and is left to parseNumber's other ways.
    if (*p != '\0' || digits == 0) return false;
    const double v = double(mantissa) / kPowers[fraction > 0 ? fraction : 0];
    *value = negative ? -v : v;
    return true;
}

// atof's value of a number token, without its locale and its slowness.
double parseNumber(const char* text) {
    double quick;
    if (parseShortDecimal(text, &quick)) return quick;
    // from_chars accepts a leading minus but no plus, so the plus is stepped over.
    const char* p = *text == '+' ? text + 1 : text;
    const char* digits = *p == '-' ? p + 1 : p;
    // from_chars would stop after the 0 of "0x10"; atof reads the hexadecimal form and gives 16.
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return std::atof(text);
    double v = 0;
    const auto [end, ec] = std::from_chars(p, p + std::strlen(p), v);
    // from_chars leaves v unset when the number is out of range; atof then gives its infinity or
    // its tiny value, and 0 for a text that is no number.
    return ec == std::errc() ? v : std::atof(text);
}

// The shortest of the "%g" and "%f" texts of a number that reads back to the
// same value: exponents only where they save characters.
template <class ReadsBack>
std::string shortestText(double value, ReadsBack readsBack) {
    char buf[400];
    std::string best;
    // Seventeen significant digits identify any double, so the last round is taken without a
    // check. This also ends the loop for a NaN, which never compares equal to itself.
    for (int p = 1; p <= 17; ++p) {
        std::snprintf(buf, sizeof buf, "%.*g", p, value);
        if (readsBack(buf) || p == 17) {
            best = buf;
            break;
        }
    }
    // Fixed notation wins only when strictly shorter: 120000 is "1.2e+05" in the first loop and
    // "120000" here, while 100000 stays "1e+05". The 1e300 limit keeps the text within buf and
    // leaves out infinities and NaN.
    for (int d = 0; d <= 17 && std::fabs(value) < 1e300; ++d) {
        std::snprintf(buf, sizeof buf, "%.*f", d, value);
        if (std::strlen(buf) >= best.size()) break;
        if (readsBack(buf)) {
            best = buf;
            break;
        }
    }
    return best;
}

// The float's bits say whether the gap below it is half the gap above: a
// power of two above the smallest normal. There the nearest decimal of a
// given length may fall outside the floats that read back as this one.
bool hasNarrowGapBelow(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // 1.0f has no mantissa bits and exponent field 127, so the answer is true; 1.5f has a mantissa
    // bit, so it is false. Exponent field 1 is the smallest normal, with equal gaps on both sides,
    // and 0 covers zero and the subnormals.
    return (bits & 0x7fffffu) == 0 && ((bits >> 23) & 0xffu) > 1;
}

// shortestText's answer for a finite float, from the shortest digits that
// read back (std::to_chars): written as "%.<digits>g" writes them, unless
// "%.0f" is shorter, as it is for some large whole numbers. Zero when the
// shortest digits are not the correctly rounded ones (see hasNarrowGapBelow),
// where only the search gives shortestText's answer.
int formatShortestFloat(float value, char* out) {
    char sci[48];
    const auto [sciEnd, ec] =
        std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    if (ec != std::errc()) return 0;
    const char* p = sci;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[16];
    int n = 0;
    // Collects the digits without the point: "1.25e+01" gives "125" and n = 3. A float needs at
    // most nine.
    for (; *p != 'e'; ++p)
        if (*p != '.') digits[n++] = *p;
    const char* exponentText = p + 1;
    int exponent = 0;
    // from_chars takes "-05" but not "+05", hence the step over the plus.
    std::from_chars(exponentText + (*exponentText == '+'), sciEnd, exponent);
    // Rounds the exact value to the same number of digits and compares the texts. If they differ,
    // returning 0 sends ypFormatFloat to the search.
    if (hasNarrowGapBelow(value)) {
        char rounded[48];
        const auto r = std::to_chars(rounded, rounded + sizeof rounded, double(value),
                                     std::chars_format::scientific, n - 1);
        if (r.ec != std::errc() || std::string_view(rounded, size_t(r.ptr - rounded)) !=
                                       std::string_view(sci, size_t(sciEnd - sci)))
            return 0;
    }
    char* o = out;
    if (negative) *o++ = '-';
    // This is the "%g" rule for a precision of n digits: exponent form below 1e-4 or when the
    // number has more whole digits than n.
    if (exponent < -4 || exponent >= n) {
        // Scientific as "%g" writes it, unless the whole number is shorter.
        const int scientificLength = n + (n > 1) + 1 + int(sciEnd - exponentText);
        // The fixed form takes exponent + 1 characters. 120000 has n = 2 and exponent 5, so 6
        // against 7 for "1.2e+05" picks the fixed form; 100000 has 6 against 5 and stays "1e+05".
        // The sign costs the same in both and is left out.
        if (exponent >= n && exponent + 1 < scientificLength) {
            // Written from the value, not by padding the digits with zeros: 2^30 has the shortest
            // digits 10737418, but "%.0f" writes 1073741824. The sign is in the text already, so
            // the absolute value is used.
            const auto r =
                std::to_chars(o, o + 40, double(std::fabs(value)), std::chars_format::fixed, 0);
            return int(r.ptr - out);
        }
        *o++ = digits[0];
        if (n > 1) {
            *o++ = '.';
            std::memcpy(o, digits + 1, size_t(n - 1));
            o += n - 1;
        }
        *o++ = 'e';
        const size_t exponentLength = size_t(sciEnd - exponentText);
        std::memcpy(o, exponentText, exponentLength);
        return int(o + exponentLength - out);
    }
    if (exponent < 0) {
        *o++ = '0';
        *o++ = '.';
        // Zeros between the point and the first digit: 0.00123 has exponent -3 and digits "123",
        // so two zeros go in.
        for (int i = -1; i > exponent; --i) *o++ = '0';
        std::memcpy(o, digits, size_t(n));
        return int(o + n - out);
    }
    // Here the exponent is at least 0 and below n, so there are enough digits for the whole part.
    // "125" with exponent 1 becomes "12", then ".5"; a whole number gets no point.
    std::memcpy(o, digits, size_t(exponent + 1));
    o += exponent + 1;
    if (n > exponent + 1) {
        *o++ = '.';
        std::memcpy(o, digits + exponent + 1, size_t(n - exponent - 1));
        o += n - exponent - 1;
    }
    return int(o - out);
}

std::string timeText(const YpTime& t) {
    // Compares as YpTime, not as double, so the text is only as long as it takes to read back an
    // equal time.
    return shortestText(t.getSeconds(),
                        [&](const char* s) { return YpTime::fromSeconds(parseNumber(s)) == t; });
}

// Text gathered in memory and given to the file in pieces: one call per
// piece, not one per number and separator.
class TextBlock {
public:
    explicit TextBlock(std::FILE* file) : file_(file) {}
    ~TextBlock() { flush(); }
    // A copy would hold the same pending text and write it a second time.
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    // The largest text one element of a plain field takes: four floats and
    // their separators, or a time.
    static constexpr size_t kElementRoom = 4 * (kYpFloatTextSize + 2);

    // Where the next n (at most kElementRoom) characters go; advance() then
    // takes the count written.
    char* room(size_t n) {
        // Flushing moves the write position back to the start, so a pointer from an earlier call
        // must not be used after the next one. Nothing written counts until advance() is told of
        // it.
        if (used_ + n > sizeof text_) flush();
        return text_ + used_;
    }
    void advance(size_t n) { used_ += n; }
    // The store comes before the increment because room() may flush and reset used_.
    void put(char c) { *room(1) = c, ++used_; }
    void blanks(int n) {
        for (int i = 0; i < n; ++i) put(' ');
    }
    void flush() {
        if (used_) std::fwrite(text_, 1, used_, file_);
        used_ = 0;
    }

private:
    std::FILE* file_;
    size_t used_ = 0;
    char text_[16 * 1024];
};

// The floats of one value, blank-separated (two blanks before a rotation's
// angle), into `out`; the characters written.
int formatFloats(const float* v, int n, bool rotation, char* out) {
    char* o = out;
    for (int i = 0; i < n; ++i) {
        if (i) {
            *o++ = ' ';
            if (i == 3 && rotation) *o++ = ' ';
        }
        // ypFormatFloat ends its text with no zero byte; only the returned length moves the
        // position on.
        o += ypFormatFloat(v[i], o);
    }
    return int(o - out);
}

int writeFloats(std::FILE* file, const float* v, int n, bool rotation) {
    // Room for four floats, so n must not exceed 4.
    char text[TextBlock::kElementRoom];
    const int length = formatFloats(v, n, rotation, text);
    return int(std::fwrite(text, 1, size_t(length), file));
}

// The lines of a value of several elements: "[", elements each followed by a
// comma, a new line once a line passes 65 characters, "]". `out` has put,
// blanks and element(i), the last writing element i and giving its length.
template <class Out>
void layOutElements(Out& out, int count, int indent, int spaces) {
    out.put('[');
    out.put('\n');
    int lineLength = 0;
    bool lineEmpty = true;
    for (int i = 0; i < count; ++i) {
        if (lineEmpty) out.blanks((indent + 1) * spaces);
        const int n = out.element(i);
        out.put(',');
        // Tested after the element is written, so the one that passes the limit still ends its
        // line. Elements of 9 characters add 11 each: after six the count is 66, and the seventh,
        // with 66 + 10 > 65, breaks the line. The indent is not counted.
        if (lineLength + n + 1 > 65) {
            out.put('\n');
            lineEmpty = true;
            lineLength = 0;
        } else {
            out.put(' ');
            lineLength += n + 2;
            lineEmpty = false;
        }
    }
    // When the last element has just ended its line, a second line break would leave an empty line
    // before the bracket.
    if (!lineEmpty) out.put('\n');
    out.blanks(indent * spaces);
    out.put(']');
}

// Quoted with '"' and '\' escaped.
void writeQuoted(std::FILE* file, const char* text) {
    std::fputc('"', file);
    for (const char* p = text; *p; ++p) {
        if (*p == '"' || *p == '\\') std::fputc('\\', file);
        std::fputc(*p, file);
    }
    std::fputc('"', file);
}

int componentsOf(int type) {
    switch (type) {
        case kYpSFVec2f:
        case kYpMFVec2f: return 2;
        case kYpSFColor:
        case kYpSFVec3f:
        case kYpMFColor:
        case kYpMFVec3f: return 3;
        case kYpSFRotation:
        case kYpMFRotation: return 4;
        // Also the answer for types without numeric components, so YpMFPlain can divide by it for
        // any type code.
        default: return 1;
    }
}

}  // namespace

// ---- YpField

YpField::~YpField() = default;

// A plain value holds nothing to give back; YpMField overrides this for its block and elements.
void YpField::freeValue(YpNodeAuditor*) {}

// For values without nodes an instance's value is simply a copy. YpSFNode and YpMFNode override
// this to copy the nodes themselves.
void YpField::copyValueForInstance(const YpField& source, YpNodeAuditor* holder, YpCopyMap*,
                                   YpExecutionContext*) {
    copyValue(source, holder);
}

void YpField::write(std::FILE* file, int indent, int spaces, const char* name) const {
    writeBlanks(file, indent * spaces);
    std::fprintf(file, "%s ", name);
    writeValue(file, indent, spaces);
    std::fputc('\n', file);
}

void YpField::updateFromSource(YpNodeFields* block, int index) { update(this, block, index); }

// Brings a field up to date before it is read or edited. Without a route table, or with an index
// outside it, the field's value stands as it is.
void YpField::update(YpField* field, YpNodeFields* block, int index) {
    YpRouteTable* table = block ? block->getRouteTable() : nullptr;
    if (!field || !table || index < 0 || index >= table->getNumFields()) return;
    YpRouteTable::FieldEntry& e = table->entry(index);
    if (e.state == YpRouteTable::kCurrent) return;
    // A list with its own value keeps it, and the entry's state stays kOwnValue instead of
    // becoming kCurrent.
    if (field->isMField() && e.state == YpRouteTable::kOwnValue) return;
    // The types are compared below because copyValue casts its source without a check of its own.
    YpField* source = YpNodeFields::resolveValue(field, block, index);
    // Node values register the receiving node as their holder, as every
    // other store into a node's field does.
    if (source && source != field && source->getType() == field->getType())
        field->copyValue(*source, block->getNode());
    // Marked current even when nothing was copied, so later calls return early until the state is
    // changed again.
    e.state = YpRouteTable::kCurrent;
}

void YpField::beginEdit(YpField* field, YpNodeFields* block, int index) {
    if (!block || index < 0 || index >= block->getNumFields()) return;
    // The node hears of the coming change before the value is touched, and also when the block has
    // no route table.
    if (YpNode* node = block->getNode()) node->eventInPending(index);
    YpRouteTable* table = block->getRouteTable();
    if (!table) return;
    // The edit may change only part of the value, so the rest must be up to date first.
    if (field) field->updateFromSource(block, index);
    YpRouteTable::FieldEntry& e = table->entry(index);
    // Keeps the earlier busy state beside the new one, so that an edit begun within another can be
    // told apart.
    e.editBeganBusy = e.busy;
    e.busy = true;
}

// ---- SF types

void YpSFBool::setComponentFromString(const char* token, int n) {
    // Anything but exactly "TRUE" reads as false, and tokens after the first are ignored.
    if (n == 0) value = std::strcmp(token, "TRUE") == 0;
}
void YpSFBool::copyValue(const YpField& source, YpNodeAuditor*) {
    value = static_cast<const YpSFBool&>(source).value;
}
void YpSFBool::writeValue(std::FILE* file, int, int) const {
    std::fputs(value ? "TRUE" : "FALSE", file);
}

void YpSFFloat::setComponentFromString(const char* token, int n) {
    if (n == 0) value = float(parseNumber(token));
}
void YpSFFloat::copyValue(const YpField& source, YpNodeAuditor*) {
    value = static_cast<const YpSFFloat&>(source).value;
}
void YpSFFloat::writeValue(std::FILE* file, int, int) const { ypWriteFloat(file, value); }

void YpSFInt32::setComponentFromString(const char* token, int n) {
    if (n == 0) value = ypParseInt(token);
}
void YpSFInt32::copyValue(const YpField& source, YpNodeAuditor*) {
    value = static_cast<const YpSFInt32&>(source).value;
}
void YpSFInt32::writeValue(std::FILE* file, int, int) const { std::fprintf(file, "%d", value); }

void YpSFTime::setComponentFromString(const char* token, int n) {
    if (n == 0) value = YpTime::fromSeconds(parseNumber(token));
}
void YpSFTime::copyValue(const YpField& source, YpNodeAuditor*) {
    value = static_cast<const YpSFTime&>(source).value;
}
void YpSFTime::writeValue(std::FILE* file, int, int) const {
    std::fputs(timeText(value).c_str(), file);
}

// The type has to be in place before reset(), which reads it to choose the default.
YpSFFloats::YpSFFloats(int typeCode) : type_(typeCode) { reset(); }

int YpSFFloats::getNumComponents() const { return componentsOf(type_); }

void YpSFFloats::reset() {
    // Clears all four floats whatever the type, since copyValue copies the whole array.
    value[0] = value[1] = value[2] = value[3] = 0;
    // A rotation's default is 0 0 1 0: no turn, about the z axis.
    if (type_ == kYpSFRotation) value[2] = 1;
}
void YpSFFloats::setComponentFromString(const char* token, int n) {
    if (n >= 0 && n < getNumComponents()) value[n] = float(parseNumber(token));
}
void YpSFFloats::copyValue(const YpField& source, YpNodeAuditor*) {
    std::memcpy(value, static_cast<const YpSFFloats&>(source).value, sizeof value);
}
void YpSFFloats::writeValue(std::FILE* file, int, int) const {
    writeFloats(file, value, getNumComponents(), type_ == kYpSFRotation);
}

void YpSFString::setComponentFromString(const char* token, int n) {
    if (n == 0) value = token;
}
void YpSFString::copyValue(const YpField& source, YpNodeAuditor*) {
    value = static_cast<const YpSFString&>(source).value;
}
void YpSFString::writeValue(std::FILE* file, int, int) const {
    writeQuoted(file, value.getString());
}

void YpSFImage::setComponentFromString(const char* token, int n) {
    const uint32_t v = ypParseUnsigned(token);
    // Sizes are signed: a value above INT32_MAX, such as 3000000000, becomes -1 rather than
    // wrapping to some other number.
    const int32_t dim = v > uint32_t(INT32_MAX) ? -1 : int32_t(v);
    switch (n) {
        case 0: value.setWidth(dim); break;
        case 1: value.setHeight(dim); break;
        case 2: value.setComponents(dim); break;
        default:
            // Tokens 0 to 2 are width, height and component count, so token 3 is pixel 0. The
            // index is widened before the subtraction to match the 64-bit pixel count.
            if (n > 2) value.setPixel(int64_t(n) - 3, v);
            break;
    }
}
void YpSFImage::copyValue(const YpField& source, YpNodeAuditor*) {
    value = static_cast<const YpSFImage&>(source).value;
}
void YpSFImage::writeValue(std::FILE* file, int, int) const {
    const YpImageData* d = value.getData();
    if (!d) {
        std::fputs("0 0 0", file);
        return;
    }
    std::fprintf(file, "%d %d %d", d->getWidth(), d->getHeight(), d->getComponents());
    // Each component is one byte, two hexadecimal digits: a red RGB pixel is written as 0xFF0000.
    const int digits = 2 * d->getComponents();
    for (int64_t i = 0; i < d->getPixelCount(); ++i)
        std::fprintf(file, " 0x%0*X", digits, value.getPixel(i));
}

// Only the reference is given back here, as no holder is known. An owner that registered one must
// release the value with it first, as AuditedSFNode does.
YpSFNode::~YpSFNode() { reset(); }

void YpSFNode::setValue(YpNode* node, YpNodeAuditor* holder) {
    // Storing the same node again changes neither its reference count nor its holders.
    if (node == value_) return;
    YpNode* old = value_;
    value_ = node;
    // The new node is referenced before the old one is released: the old one may be all that keeps
    // the new one alive, as when a parent is replaced by its child. By then value_ is already the
    // new node.
    if (node) {
        node->ref();
        if (holder) node->addHolder(holder);
    }
    if (old) {
        if (holder) old->removeHolder(holder);
        old->unref();
    }
}

void YpSFNode::reset() {
    YpNode* old = value_;
    // Cleared before unref, which may destroy the node and run code that looks at this field.
    value_ = nullptr;
    if (old) old->unref();
}

void YpSFNode::copyValue(const YpField& source, YpNodeAuditor* holder) {
    setValue(static_cast<const YpSFNode&>(source).value_, holder);
}

void YpSFNode::copyValueForInstance(const YpField& source, YpNodeAuditor* holder, YpCopyMap* map,
                                    YpExecutionContext*) {
    YpNode* from = static_cast<const YpSFNode&>(source).value_;
    if (!from) {
        setValue(nullptr, holder);
        return;
    }
    // Used when the caller passes no map; with one, all fields copied with it share the record of
    // copied nodes.
    YpCopyMap local;
    YpNode* copy = YpTemplateNode::copy(from, map ? *map : local);
    // Holds the copy across setValue, which takes the field's own reference. After the unref the
    // field's is the only one left from here.
    copy->ref();
    setValue(copy, holder);
    copy->unref();
}

void YpSFNode::writeValue(std::FILE* file, int indent, int spaces) const {
    YpNode::writeNodeOrNull(file, value_, indent, spaces);
}

// ---- functions

const char* ypFieldTypeName(int typeCode) {
    return typeCode >= 0 && typeCode < kYpFieldTypeCount ? kTypeNames[typeCode] : "";
}

namespace {
// Calls fn with a null pointer of the field class of a type code; `none` for
// a type without field object.
template <class R, class Fn>
R byType(int typeCode, R none, Fn fn) {
    // The null pointers only carry a type into fn and must not be dereferenced. MFBool and MFImage
    // have names but no class, so they get `none`. A new field class needs its case here, which
    // serves all three functions below.
    switch (typeCode) {
        case kYpSFBool: return fn(static_cast<YpSFBool*>(nullptr));
        case kYpSFColor: return fn(static_cast<YpSFColor*>(nullptr));
        case kYpSFFloat: return fn(static_cast<YpSFFloat*>(nullptr));
        case kYpSFImage: return fn(static_cast<YpSFImage*>(nullptr));
        case kYpSFInt32: return fn(static_cast<YpSFInt32*>(nullptr));
        case kYpSFNode: return fn(static_cast<YpSFNode*>(nullptr));
        case kYpSFRotation: return fn(static_cast<YpSFRotation*>(nullptr));
        case kYpSFString: return fn(static_cast<YpSFString*>(nullptr));
        case kYpSFTime: return fn(static_cast<YpSFTime*>(nullptr));
        case kYpSFVec2f: return fn(static_cast<YpSFVec2f*>(nullptr));
        case kYpSFVec3f: return fn(static_cast<YpSFVec3f*>(nullptr));
        case kYpMFColor: return fn(static_cast<YpMFColor*>(nullptr));
        case kYpMFFloat: return fn(static_cast<YpMFFloat*>(nullptr));
        case kYpMFInt32: return fn(static_cast<YpMFInt32*>(nullptr));
        case kYpMFNode: return fn(static_cast<YpMFNode*>(nullptr));
        case kYpMFRotation: return fn(static_cast<YpMFRotation*>(nullptr));
        case kYpMFString: return fn(static_cast<YpMFString*>(nullptr));
        case kYpMFTime: return fn(static_cast<YpMFTime*>(nullptr));
        case kYpMFVec2f: return fn(static_cast<YpMFVec2f*>(nullptr));
        case kYpMFVec3f: return fn(static_cast<YpMFVec3f*>(nullptr));
        default: return none;
    }
}
}  // namespace

// Builds the field in memory of the caller, which needs at least ypFieldStorageSize bytes,
// suitably aligned. Such a field is ended by calling its destructor, not by delete. Null for a
// type without a class.
YpField* ypConstructField(int typeCode, void* address) {
    return byType(typeCode, static_cast<YpField*>(nullptr), [address](auto* tag) -> YpField* {
        return new (address) std::remove_pointer_t<decltype(tag)>;
    });
}

int ypFieldStorageSize(int typeCode) {
    // Rounded up to a multiple of 8, so 20 bytes become 24 and fields laid one after another stay
    // aligned. A type without a class takes 0.
    return byType(typeCode, 0, [](auto* tag) { return int((sizeof(*tag) + 7) & ~size_t(7)); });
}

YpField* ypCreateFieldForClient(int typeCode) {
    return byType(typeCode, static_cast<YpField*>(nullptr),
                  [](auto* tag) -> YpField* { return new std::remove_pointer_t<decltype(tag)>; });
}

int32_t ypParseInt(const char* text) {
    if (!text) return 0;
    bool negative = false;
    // The increment steps over either sign; only a minus sets the flag.
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    const uint64_t v = parseDigits(text);
    // Limited to 32 bits unsigned, not signed, so that "0xFFFFFFFF" gives -1. Negating in unsigned
    // arithmetic also lets "-2147483648" through without signed overflow.
    const uint32_t low = uint32_t(v > UINT32_MAX ? UINT32_MAX : v);
    return negative ? int32_t(0u - low) : int32_t(low);
}

uint32_t ypParseUnsigned(const char* text) {
    // A negative number has no unsigned value and reads as 0, as does a null text.
    if (!text || *text == '-') return 0;
    if (*text == '+') ++text;
    const uint64_t v = parseDigits(text);
    return uint32_t(v > UINT32_MAX ? UINT32_MAX : v);
}

int ypFormatFloat(float value, char* out) {
    // A 0 from formatShortestFloat means that it declined. The search below then decides, as it
    // does for infinities and NaN.
    if (std::isfinite(value))
        if (const int n = formatShortestFloat(value, out)) return n;
    // Compared as float, so 0.1f is written as "0.1" and not with the extra digits of its double
    // value.
    const std::string text =
        shortestText(double(value), [&](const char* s) { return float(parseNumber(s)) == value; });
    std::memcpy(out, text.data(), text.size());
    return int(text.size());
}

int ypWriteFloat(std::FILE* file, float value) {
    char text[kYpFloatTextSize];
    const int n = ypFormatFloat(value, text);
    return int(std::fwrite(text, 1, size_t(n), file));
}

// ---- MF types

YpMField::~YpMField() { std::free(data_); }

void YpMField::freeValue(YpNodeAuditor* holder) {
    // Elements go before their memory. Resetting the pointer and both counts leaves an empty value
    // that can grow again.
    destroyElements(0, count_, holder);
    std::free(data_);
    data_ = nullptr;
    count_ = capacity_ = 0;
}

void* YpMField::getElement(int i) {
    return i >= 0 && i < count_ ? data_ + size_t(i) * size_t(getElementSize()) : nullptr;
}

const void* YpMField::getElement(int i) const {
    return i >= 0 && i < count_ ? data_ + size_t(i) * size_t(getElementSize()) : nullptr;
}

void YpMField::constructElements(int from, int to) {
    // Zero bytes serve as 0 for numbers and as null for node pointers; types that need another
    // start override this.
    std::memset(data_ + size_t(from) * size_t(getElementSize()), 0,
                size_t(to - from) * size_t(getElementSize()));
}

bool YpMField::growTo(int n) {
    // Only grows: a smaller n is a success that changes nothing. Shrinking belongs to
    // setNumValues.
    if (n <= count_) return true;
    if (n > kMaxCount) return false;
    const size_t size = size_t(getElementSize());
    // Growing one by one from empty, the first element reserves 6, the seventh 12 and the
    // thirteenth 24. A refused allocation returns false and leaves the old block and count as they
    // were.
    if (n > capacity_) {
        // Geometric growth: a value read token by token stays linear.
        const int capacity = std::max(n + 5, std::min(kMaxCount + 5, capacity_ * 2));
        uint8_t* block;
        if (isPlain()) {
            block = static_cast<uint8_t*>(std::realloc(data_, size_t(capacity) * size));
            if (!block) return false;
        } else {
            // Strings may not be moved as raw bytes, so each is copied into the new block and the
            // old one destroyed. This branch takes every element that is not plain for a YpString;
            // another such type would need its own way.
            block = static_cast<uint8_t*>(std::malloc(size_t(capacity) * size));
            if (!block) return false;
            auto* from = reinterpret_cast<YpString*>(data_);
            auto* to = reinterpret_cast<YpString*>(block);
            for (int i = 0; i < count_; ++i) {
                new (&to[i]) YpString(from[i]);
                from[i].~YpString();
            }
            std::free(data_);
        }
        data_ = block;
        capacity_ = capacity;
    }
    // The new elements are constructed before the count includes them, so each counted element is
    // a valid object.
    constructElements(count_, n);
    count_ = n;
    return true;
}

void YpMField::allocate(int count) {
    if (count <= 0) {
        // No holder is named here, so nodes registered with one must be released through
        // freeValue(holder) instead.
        freeValue(nullptr);
        return;
    }
    growTo(count);
}

void YpMField::setNumValues(int count, YpNodeAuditor* holder) {
    if (count < 0) count = 0;
    if (count < count_) {
        // The tail is released but the block keeps its capacity, so growing back needs no
        // allocation.
        destroyElements(count, count_, holder);
        count_ = count;
        return;
    }
    // Growth may fail and is not reported; callers that depend on it compare count_ afterwards.
    growTo(count);
}

void YpMField::copyFrom(const YpMField& source) {
    // Copying bytes is right only for plain elements of equal size; anything else leaves the value
    // unchanged.
    if (source.getElementSize() != getElementSize() || !isPlain()) return;
    setNumValues(source.count_, nullptr);
    if (count_ == source.count_ && count_)
        std::memcpy(data_, source.data_, size_t(count_) * size_t(getElementSize()));
}

void YpMField::updateFromSource(YpNodeFields* block, int index) { update(this, block, index); }

void YpMField::writeValue(std::FILE* file, int indent, int spaces) const {
    if (count_ == 0) {
        std::fputs("[ ]", file);
        return;
    }
    // VRML97 lets a list of one element stand without its brackets.
    if (count_ == 1) {
        writeElement(file, 0, indent, spaces);
        return;
    }
    // Elements that write nodes or strings straight to the file.
    struct FileOut {
        const YpMField& field;
        std::FILE* file;
        int indent, spaces;
        void put(char c) { std::fputc(c, file); }
        void blanks(int n) { writeBlanks(file, n); }
        // The elements get the indent of one level deeper, while layOutElements is given the
        // bracket's own and adds that level itself for new lines.
        int element(int i) { return field.writeElement(file, i, indent, spaces); }
    } out{*this, file, indent + 1, spaces};
    layOutElements(out, count_, indent, spaces);
}

YpMFPlain::YpMFPlain(int typeCode)
    : type_(typeCode),
      components_(componentsOf(typeCode)),
      elementSize_(typeCode == kYpMFTime ? int(sizeof(YpTime)) : 4 * componentsOf(typeCode)) {}

void YpMFPlain::constructElements(int from, int to) {
    // The base call zeroes whole elements, so it has to come before the axis z is set to 1.
    YpMField::constructElements(from, to);
    if (type_ != kYpMFRotation) return;
    float* v = static_cast<float*>(getData());
    for (int i = from; i < to; ++i) v[4 * i + 2] = 1;
}

void YpMFPlain::setComponentFromString(const char* token, int n) {
    if (n < 0) return;
    const int k = components_;
    // Tokens are numbered through the whole list: in an MFVec3f, token 7 belongs to element 2 and
    // is its component 1.
    const int element = n / k;
    // Spares the growTo call for each element while capacity lasts. It must leave the same
    // defaults as constructElements, including the rotation axis.
    if (element == count_ && element < capacity_) {
        // The next element of a value read token by token: room is there.
        std::memset(data_ + size_t(element) * size_t(elementSize_), 0, size_t(elementSize_));
        if (type_ == kYpMFRotation) reinterpret_cast<float*>(data_)[4 * element + 2] = 1;
        ++count_;
    } else if (element >= count_ && !growTo(element + 1)) {
        return;
    }
    void* e = data_ + size_t(element) * size_t(elementSize_);
    switch (type_) {
        case kYpMFInt32: *static_cast<int32_t*>(e) = ypParseInt(token); break;
        case kYpMFTime: *static_cast<YpTime*>(e) = YpTime::fromSeconds(parseNumber(token)); break;
        default: static_cast<float*>(e)[n % k] = float(parseNumber(token)); break;
    }
}

void YpMFPlain::copyValue(const YpField& source, YpNodeAuditor*) {
    copyFrom(static_cast<const YpMField&>(source));
}

int YpMFPlain::formatElement(int index, char* out) const {
    const void* e = getElement(index);
    if (!e) return 0;
    switch (type_) {
        case kYpMFInt32: {
            // Twelve characters are enough for any int32: "-2147483648" takes eleven.
            const auto r = std::to_chars(out, out + 12, *static_cast<const int32_t*>(e));
            return int(r.ptr - out);
        }
        case kYpMFTime: {
            const std::string text = timeText(*static_cast<const YpTime*>(e));
            // Cut to the room that callers provide, so the copy cannot run past their buffer.
            const size_t n = std::min(text.size(), TextBlock::kElementRoom);
            std::memcpy(out, text.data(), n);
            return int(n);
        }
        default:
            return formatFloats(static_cast<const float*>(e), getNumComponents(),
                                type_ == kYpMFRotation, out);
    }
}

int YpMFPlain::writeElement(std::FILE* file, int index, int, int) const {
    char text[TextBlock::kElementRoom];
    const int n = formatElement(index, text);
    return int(std::fwrite(text, 1, size_t(n), file));
}

void YpMFPlain::writeValue(std::FILE* file, int indent, int spaces) const {
    if (count_ <= 1) {
        YpMField::writeValue(file, indent, spaces);
        return;
    }
    // The bulk of a large world: numbers formatted into one block.
    struct BlockOut {
        const YpMFPlain& field;
        TextBlock block;
        void put(char c) { block.put(c); }
        void blanks(int n) { block.blanks(n); }
        int element(int i) {
            // The text is formatted straight into the block. Asking for the full element room
            // first means that a flush comes before the element, not in the middle of it.
            const int n = field.formatElement(i, block.room(TextBlock::kElementRoom));
            block.advance(size_t(n));
            return n;
        }
    } out{*this, TextBlock(file)};
    // The last piece reaches the file when `out` is destroyed on return, through TextBlock's
    // destructor.
    layOutElements(out, count_, indent, spaces);
}

void YpMFString::constructElements(int from, int to) {
    YpString* v = getValues();
    // The memory is raw, so strings are built in place; assigning to it would treat garbage as an
    // existing string.
    for (int i = from; i < to; ++i) new (&v[i]) YpString;
}

void YpMFString::destroyElements(int from, int to, YpNodeAuditor*) {
    YpString* v = getValues();
    for (int i = from; i < to; ++i) v[i].~YpString();
}

void YpMFString::setComponentFromString(const char* token, int n) {
    // A token past the end grows the list, and skipped positions become empty strings.
    if (n < 0 || (n >= count_ && !growTo(n + 1))) return;
    getValues()[n] = token;
}

void YpMFString::setValues(int start, int count, const YpString* values) {
    if (start < 0 || count <= 0 || !values) return;
    // Added in 64 bits because the int sum could overflow; the int additions below rely on this
    // check.
    if (int64_t(start) + count > kMaxCount) return;
    if (start + count > count_ && !growTo(start + count)) return;
    for (int i = 0; i < count; ++i) getValues()[start + i] = values[i];
}

void YpMFString::copyValue(const YpField& source, YpNodeAuditor*) {
    const auto& s = static_cast<const YpMFString&>(source);
    // Copying a value onto itself has nothing to do.
    if (&s == this) return;
    setNumValues(s.count_, nullptr);
    if (count_ != s.count_) return;
    const auto* from = static_cast<const YpString*>(s.getData());
    for (int i = 0; i < count_; ++i) getValues()[i] = from[i];
}

int YpMFString::writeElement(std::FILE* file, int index, int, int) const {
    if (const void* e = getElement(index))
        writeQuoted(file, static_cast<const YpString*>(e)->getString());
    // With a length of 0 layOutElements counts only the 2 separator characters per string, so a
    // line ends after its 34th string however long the strings are.
    return 0;
}

// Done here because in the base destructor this class's destroyElements is out of reach. No holder
// is known, so only the references are given back.
YpMFNode::~YpMFNode() { destroyElements(0, count_, nullptr); }

YpNode* YpMFNode::get1Value(int i) const {
    const void* e = getElement(i);
    // Null means either an empty slot or an index outside the list.
    return e ? *static_cast<YpNode* const*>(e) : nullptr;
}

void YpMFNode::destroyElements(int from, int to, YpNodeAuditor* holder) {
    YpNode** v = getValues();
    for (int i = from; i < to; ++i) {
        YpNode* node = v[i];
        // The slot is emptied before unref, so that code run by the node's destruction finds no
        // pointer to it here.
        v[i] = nullptr;
        if (!node) continue;
        if (holder) node->removeHolder(holder);
        node->unref();
    }
}

void YpMFNode::set1Value(int n, YpNode* node, YpNodeAuditor* holder) {
    // Growing fills the slots in between with null. An index that cannot be reached is ignored.
    if (n < 0 || (n >= count_ && !growTo(n + 1))) return;
    YpNode*& slot = getValues()[n];
    if (slot == node) return;
    YpNode* old = slot;
    slot = node;
    // As in YpSFNode::setValue, the new node is referenced before the old one is let go. Reference
    // and holder are taken once per slot, so a node listed twice has two of each.
    if (node) {
        node->ref();
        if (holder) node->addHolder(holder);
    }
    if (old) {
        if (holder) old->removeHolder(holder);
        old->unref();
    }
}

void YpMFNode::removeElement(int i, YpNodeAuditor* holder) {
    if (i < 0 || i >= count_) return;
    YpNode** v = getValues();
    YpNode* node = v[i];
    // The gap is closed and the count lowered before the node is released, so its destruction sees
    // a consistent list.
    std::memmove(v + i, v + i + 1, size_t(count_ - i - 1) * sizeof(YpNode*));
    v[--count_] = nullptr;
    if (node) {
        if (holder) node->removeHolder(holder);
        node->unref();
    }
}

void YpMFNode::forget(int i) {
    // Also takes the -1 that find() gives for a missing node, so callers can pass its result on
    // unchecked.
    if (i < 0 || i >= count_) return;
    YpNode** v = getValues();
    // Like removeElement, but the node is not touched: neither its reference nor its holder is
    // given back, as nodeDestroyed needs it.
    std::memmove(v + i, v + i + 1, size_t(count_ - i - 1) * sizeof(YpNode*));
    v[--count_] = nullptr;
}

int YpMFNode::find(const YpNode* node) const {
    for (int i = 0; i < count_; ++i)
        if (get1Value(i) == node) return i;
    return -1;
}

void YpMFNode::copyValue(const YpField& source, YpNodeAuditor* holder) {
    const auto& s = static_cast<const YpMFNode&>(source);
    if (&s == this) return;
    // Sets the length first, which releases surplus nodes with the holder. Slots that already hold
    // the right node are then left alone by set1Value.
    setNumValues(s.count_, holder);
    for (int i = 0; i < s.count_; ++i) set1Value(i, s.get1Value(i), holder);
}

void YpMFNode::copyValueForInstance(const YpField& source, YpNodeAuditor* holder, YpCopyMap* map,
                                    YpExecutionContext*) {
    const auto& s = static_cast<const YpMFNode&>(source);
    if (&s == this) return;
    // Declared outside the loop, so all elements are copied with one map even when the caller
    // gives none.
    YpCopyMap local;
    setNumValues(s.count_, holder);
    for (int i = 0; i < s.count_; ++i) {
        YpNode* from = s.get1Value(i);
        YpNode* copy = from ? YpTemplateNode::copy(from, map ? *map : local) : nullptr;
        // Keeps the copy alive should set1Value be unable to store it; the unref below then lets
        // it go.
        if (copy) copy->ref();
        set1Value(i, copy, holder);
        if (copy) copy->unref();
    }
}

int YpMFNode::writeElement(std::FILE* file, int index, int indent, int spaces) const {
    return YpNode::writeNodeOrNull(file, get1Value(index), indent, spaces);
}

// The field is its own holder, so it has to sign off here; the base destructor only gives back the
// reference.
AuditedSFNode::~AuditedSFNode() { freeValue(this); }

void AuditedSFNode::nodeDestroyed(YpNode* node) {
    if (getValue() == node) forget();
}

void AuditedSFNode::letGo(YpNode* node) {
    // The node lives on, so this is an ordinary release with reference and holder, unlike
    // nodeDestroyed.
    if (getValue() == node) setValue(nullptr, this);
}

void AuditedSFNode::replaceNode(YpNode* oldNode, YpNode* newNode) {
    if (getValue() == oldNode) setValue(newNode, this);
}

AuditedMFNode::~AuditedMFNode() { freeValue(this); }

// One call drops one slot, the first that has the node.
void AuditedMFNode::nodeDestroyed(YpNode* node) { forget(find(node)); }

void AuditedMFNode::letGo(YpNode* node) { removeElement(find(node), this); }

void AuditedMFNode::replaceNode(YpNode* oldNode, YpNode* newNode) {
    // Goes through every slot, since the old node may be listed more than once.
    for (int i = 0; i < getCount(); ++i)
        if (get1Value(i) == oldNode) set1Value(i, newNode, this);
}
