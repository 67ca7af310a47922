/*
 * Writes field values as VRML text, appending to a string owned by the caller. appendField picks
 * the form by type and hands list elements to appendElement; both share the number, string and
 * node writers. Numbers go through shortest, which tries growing precision until the text reads
 * back as the same value, so the output is compact without losing bits.
 */
#include <playerscript/ScriptText.h>

#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The shorter of the shortest "%g" and "%f" texts that read back exactly.
template <class ReadsBack>
std::string shortest(double value, int maxDigits, ReadsBack readsBack) {
    // NaN never equals itself, so no text could pass the read-back test; infinities need no digits
    // either.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Large enough for the longest fixed text tried below: about 300 digits before the point, up
    // to 17 after it, and a sign.
    char buf[400];
    std::string best;
    for (int p = 1; p <= maxDigits; ++p) {
        std::snprintf(buf, sizeof buf, "%.*g", p, value);
        // The last precision is accepted untested, so best is never left empty.
        if (readsBack(buf) || p == maxDigits) {
            best = buf;
            break;
        }
    }
    for (int d = 0; d <= maxDigits && std::fabs(value) < 1e300; ++d) {
        std::snprintf(buf, sizeof buf, "%.*f", d, value);
        // Each further decimal only lengthens the text, so the search stops once it cannot win.
        // For 100, "1e+02" loses to "100"; for 100000, "1e+05" stays because "100000" is longer.
        if (std::strlen(buf) >= best.size()) break;
        if (readsBack(buf)) {
            best = buf;
            break;
        }
    }
    return best;
}

void appendFloats(std::string& out, const float* v, int n) {
    for (int i = 0; i < n; ++i) {
        if (i) out += ' ';
        ScriptText::appendFloat(out, v[i]);
    }
}

void appendImage(std::string& out, const YpSFImageValue& image) {
    const YpImageData* d = image.getData();
    if (!d) {
        out += "0 0 0";
        return;
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d %d %d", d->getWidth(), d->getHeight(), d->getComponents());
    out += buf;
    // Two hex digits per component with leading zeros: a three-component pixel of value 255 is
    // written 0x0000FF.
    const int digits = 2 * d->getComponents();
    for (int64_t i = 0; i < d->getPixelCount(); ++i) {
        std::snprintf(buf, sizeof buf, " 0x%0*X", digits, image.getPixel(i));
        out += buf;
    }
}

// Element i of an MF value.
void appendElement(std::string& out, const YpMField& f, int i) {
    const void* e = f.getElement(i);
    switch (f.getType()) {
        case kYpMFFloat: ScriptText::appendFloat(out, *static_cast<const float*>(e)); break;
        case kYpMFInt32: out += std::to_string(*static_cast<const int32_t*>(e)); break;
        case kYpMFTime:
            ScriptText::appendDouble(out, static_cast<const YpTime*>(e)->getSeconds());
            break;
        case kYpMFString:
            ScriptText::appendQuoted(out, static_cast<const YpString*>(e)->getString());
            break;
        case kYpMFNode: ScriptText::appendNode(out, *static_cast<YpNode* const*>(e)); break;
        // The remaining list types are taken to be plain floats, with YpMFPlain giving the number
        // per element. A type stored in another way needs its own case above.
        default:
            appendFloats(out, static_cast<const float*>(e),
                         static_cast<const YpMFPlain&>(f).getNumComponents());
            break;
    }
}

}  // namespace

void ScriptText::appendFloat(std::string& out, double value) {
    // Narrowed first and compared as a float, so 0.1f gives 0.1 and not the digits of its double
    // value. Nine digits are enough for every float.
    const float f = float(value);
    out += shortest(f, 9, [f](const char* s) { return std::strtof(s, nullptr) == f; });
}

void ScriptText::appendDouble(std::string& out, double value) {
    // Seventeen digits are enough for every double; 0.1 + 0.2 needs them all and gives
    // 0.30000000000000004.
    out += shortest(value, 17, [value](const char* s) { return std::strtod(s, nullptr) == value; });
}

void ScriptText::appendQuoted(std::string& out, const char* text) {
    out += '"';
    for (const char* p = text ? text : ""; *p; ++p) {
        // Only the quote and the backslash are escaped, since either would change where the string
        // ends; line breaks go out as they are. A null text is written as an empty string.
        if (*p == '"' || *p == '\\') out += '\\';
        out += *p;
    }
    out += '"';
}

void ScriptText::appendNode(std::string& out, YpNode* node) {
    if (!node) {
        out += "NULL";
        return;
    }
    char* text = nullptr;
    size_t size = 0;
    std::FILE* file = open_memstream(&text, &size);
    if (!file) return;
    YpNode::writeNodeOrNull(file, node, 0, 2);
    // The stream must be closed before text and size are read, as only flushing or closing brings
    // them up to date. The buffer then belongs to this function, which frees it.
    std::fclose(file);
    out.append(text, size);
    std::free(text);
}

void ScriptText::appendField(std::string& out, const YpField& field) {
    switch (field.getType()) {
        case kYpSFBool: out += static_cast<const YpSFBool&>(field).value ? "TRUE" : "FALSE"; return;
        case kYpSFFloat: appendFloat(out, static_cast<const YpSFFloat&>(field).value); return;
        case kYpSFInt32: out += std::to_string(static_cast<const YpSFInt32&>(field).value); return;
        case kYpSFTime:
            appendDouble(out, static_cast<const YpSFTime&>(field).value.getSeconds());
            return;
        case kYpSFString:
            appendQuoted(out, static_cast<const YpSFString&>(field).value.getString());
            return;
        case kYpSFNode: appendNode(out, static_cast<const YpSFNode&>(field).getValue()); return;
        case kYpSFImage: appendImage(out, static_cast<const YpSFImage&>(field).value); return;
        default: break;
    }
    // Single-value types without a case above are read as a float array, so a new type that is
    // stored differently must get its own case.
    if (!field.isMField()) {
        auto& f = static_cast<const YpSFFloats&>(field);
        appendFloats(out, f.value, f.getNumComponents());
        return;
    }
    auto& f = static_cast<const YpMField&>(field);
    const int type = f.getType();
    // Lists of single numbers are separated by spaces, others by commas, which keeps the elements
    // apart: [1 2 3] but [1 0 0, 0 1 0]. The brackets stay for one element or none.
    const bool numbers = type == kYpMFFloat || type == kYpMFInt32 || type == kYpMFTime;
    out += '[';
    for (int i = 0; i < f.getCount(); ++i) {
        if (i) out += numbers ? " " : ", ";
        appendElement(out, f, i);
    }
    out += ']';
}
