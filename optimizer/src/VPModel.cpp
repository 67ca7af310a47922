/*
 * Turns field class and type words into VPField codes and back, and measures and compares the
 * values that fields hold. A VPValue keeps its elements in the store its elementType selects, with
 * vectors, colours and rotations laid out flat in one run of floats. size() and sameElement()
 * choose the store by the same cases, so a new element type must be added to both. The single and
 * list comparisons build on these two and differ in how they treat a missing value.
 */
#include <sceneslimcore/VPModel.h>

namespace {

// A word's position is its code, so the order must match the VPField constants that callers
// compare the result with.
const char* const kClassNames[VP_FIELD_CLASS_COUNT] = {"eventIn", "eventOut", "exposedField",
                                                       "field"};
const char* const kTypeNames[VP_FIELD_TYPE_COUNT] = {
    "SFBool",   "SFColor",    "SFFloat",  "SFImage", "SFInt32", "SFNode",  "SFRotation",
    "SFString", "SFTime",     "SFVec2f",  "SFVec3f", "MFColor", "MFFloat", "MFInt32",
    "MFNode",   "MFRotation", "MFString", "MFTime",  "MFVec2f", "MFVec3f"};

// Exact comparison: 0 and -0 are equal, while a NaN differs even from itself.
bool sameFloats(const float* a, const float* b, int n) {
    for (int i = 0; i < n; ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

}  // namespace

int VPField::classFromName(std::string_view word) {
    for (int i = 0; i < VP_FIELD_CLASS_COUNT; ++i)
        if (word == kClassNames[i]) return i;
    return -1;
}

int VPField::typeFromName(std::string_view word) {
    for (int i = 0; i < VP_FIELD_TYPE_COUNT; ++i)
        if (word == kTypeNames[i]) return i;
    return TypeNone;
}

const char* VPField::className(int theClass) {
    return theClass >= 0 && theClass < VP_FIELD_CLASS_COUNT ? kClassNames[theClass] : "?";
}

const char* VPField::typeName(int theType) {
    return theType >= 0 && theType < VP_FIELD_TYPE_COUNT ? kTypeNames[theType] : "?";
}

int VPField::elementType(int theType) {
    switch (theType) {
        case MFColor: return SFColor;
        case MFFloat: return SFFloat;
        case MFInt32: return SFInt32;
        case MFNode: return SFNode;
        case MFRotation: return SFRotation;
        case MFString: return SFString;
        case MFTime: return SFTime;
        case MFVec2f: return SFVec2f;
        case MFVec3f: return SFVec3f;
        default: return theType;
    }
}

// 0 marks a type that is not kept in floats.
int VPValue::floatsPerElement(int elemType) {
    switch (elemType) {
        case VPField::SFFloat: return 1;
        case VPField::SFVec2f: return 2;
        case VPField::SFColor:
        case VPField::SFVec3f: return 3;
        case VPField::SFRotation: return 4;
        default: return 0;
    }
}

size_t VPValue::size() const {
    switch (elementType) {
        case VPField::SFBool:
        case VPField::SFInt32: return ints.size();
        case VPField::SFTime: return times.size();
        case VPField::SFString: return strings.size();
        case VPField::SFNode: return nodes.size();
        case VPField::SFImage: return images.size();
        default: {
            int k = floatsPerElement(elementType);
            // Rounds down: 7 floats of SFVec3f give 2 elements.
            return k ? floats.size() / k : 0;
        }
    }
}

// Neither index is checked, so callers keep both below size(). Element 2 of an SFVec3f value
// starts at float 6.
bool sameElement(const VPValue& a, size_t i, const VPValue& b, size_t j) {
    if (a.elementType != b.elementType) return false;
    switch (a.elementType) {
        case VPField::SFBool:
        case VPField::SFInt32: return a.ints[i] == b.ints[j];
        case VPField::SFTime: return a.times[i] == b.times[j];
        case VPField::SFString: return a.strings[i] == b.strings[j];
        // Nodes match by pointer, not by content.
        case VPField::SFNode: return a.nodes[i] == b.nodes[j];
        case VPField::SFImage: return a.images[i] == b.images[j];
        default: {
            int k = VPValue::floatsPerElement(a.elementType);
            return sameFloats(&a.floats[i * k], &b.floats[j * k], k);
        }
    }
}

bool sameSingleValue(const VPValue* a, const VPValue* b) {
    // A missing or empty value equals nothing, not even another missing one.
    if (!a || !b || a->size() == 0 || b->size() == 0) return false;
    return sameElement(*a, 0, *b, 0);
}

bool sameListValue(const VPValue* a, const VPValue* b) {
    // Here null counts as an empty list, so two empty lists match whatever their element types.
    size_t na = a ? a->size() : 0, nb = b ? b->size() : 0;
    if (na != nb) return false;
    for (size_t i = 0; i < na; ++i)
        if (!sameElement(*a, i, *b, i)) return false;
    return true;
}
