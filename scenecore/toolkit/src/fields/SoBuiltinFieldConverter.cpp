/*
 * An engine that copies the value of its one input field into connected fields of another type.
 * getInput and getOutput create the two ends and record their kind codes, and evaluate does
 * nothing until both exist with known kinds. Each writable target then takes one of three paths:
 * text form when only the output is a string, parsing when only the input is, otherwise getValue,
 * convert and setValue by way of a common Value. A new kind in SO_FIELD_KINDS also needs its case
 * in both switches, and a rule in convert if it mixes with others.
 */
#include <scenecore/SoBuiltinFieldConverter.h>

#include <scenecore/SoFields.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoPath.h>

#include <cmath>
#include <cstdint>

#include "SoEngineCases.h"

SO_ENGINE_SOURCE(SoBuiltinFieldConverter, SoFieldConverter)

namespace {

enum Kind {
    kNone = 0,
// One enumerator per entry of SO_FIELD_KINDS, numbered from 1 in list order, so 0 is left to mean
// an unknown type.
#define KIND_ENUM(kind) k##kind,
    SO_FIELD_KINDS(KIND_ENUM)
#undef KIND_ENUM
};

// Added to the kind for single-value fields, so one int tells both kind and form: kind 3 is coded
// 3 for a list and 1027 for a single value. The kind numbers must stay below this offset.
constexpr int kSingle = 1024;

// One value of any kind, in the representation its rules work on.
struct Value {
    int64_t integer = 0;  // bool, enum, bit mask and integer kinds
    double real = 0.0;    // float
    // Shared by colors and vectors; components a kind does not have stay 0.
    float vec[4] = {0, 0, 0, 0};
    SbMatrix matrix = SbMatrix::identity();
    SbRotation rotation = SbRotation::identity();
    SbPlane plane{SbVec3f(0, 0, 1), 0};
    SbName name;
    SbString string;
    SbTime time = SbTime::zero();
    // A borrowed pointer for nodes and paths; no reference is taken here. setValue casts it back
    // to the exact class, which holds because convert has no rule from one to the other.
    SoBase* object = nullptr;
};

// Reads value `index` of a field of `kind` (a single-value field has index 0).
void getValue(int kind, bool multi, const SoField* field, int index, Value& v) {
    switch (kind) {
// The casts are unchecked, so kind and multi must describe the field's real class. For a list,
// index must be below its number of values.
#define GET(kind, member, expr)                                                \
    case k##kind:                                                              \
        if (multi) {                                                           \
            const auto& x = (*static_cast<const SoMF##kind*>(field))[index];   \
            member = expr;                                                     \
        } else {                                                               \
            const auto& x = static_cast<const SoSF##kind*>(field)->getValue(); \
            member = expr;                                                     \
        }                                                                      \
        break;
        GET(BitMask, v.integer, x)
        GET(Bool, v.integer, x)
        GET(Enum, v.integer, x)
        GET(Int32, v.integer, x)
        GET(UInt32, v.integer, static_cast<int64_t>(x))
        GET(Short, v.integer, x)
        GET(UShort, v.integer, static_cast<int64_t>(x))
        GET(Float, v.real, x)
        GET(Matrix, v.matrix, x)
        GET(Rotation, v.rotation, x)
        GET(Plane, v.plane, x)
        GET(Name, v.name, x)
        GET(String, v.string, x)
        GET(Time, v.time, x)
        GET(Node, v.object, x)
        GET(Path, v.object, x)
#undef GET
#define GET_VEC(kind, n)                                                                       \
    case k##kind: {                                                                            \
        const float* p = multi ? (*static_cast<const SoMF##kind*>(field))[index].getValue()    \
                               : static_cast<const SoSF##kind*>(field)->getValue().getValue(); \
        for (int c = 0; c < n; ++c) v.vec[c] = p[c];                                           \
        break;                                                                                 \
    }
        GET_VEC(Color, 3)
        GET_VEC(Vec2f, 2)
        GET_VEC(Vec3f, 3)
        GET_VEC(Vec4f, 4)
#undef GET_VEC
        default: break;
    }
}

// Stores a value as value `index` of a field of `kind`.
void setValue(int kind, bool multi, SoField* field, int index, const Value& v) {
    switch (kind) {
#define SET(kind, expr)                                              \
    case k##kind:                                                    \
        if (multi)                                                   \
            static_cast<SoMF##kind*>(field)->set1Value(index, expr); \
        else                                                         \
            static_cast<SoSF##kind*>(field)->setValue(expr);         \
        break;
        // Integers are held in 64 bits and cut to the target's width here, keeping the low bits.
        // For a UShort, 70000 becomes 4464 and -1 becomes 65535; for a Short, 40000 becomes
        // -25536.
        SET(BitMask, static_cast<int>(v.integer))
        SET(Bool, static_cast<SbBool>(v.integer))
        SET(Enum, static_cast<int>(v.integer))
        SET(Int32, static_cast<int32_t>(static_cast<uint32_t>(v.integer)))
        SET(UInt32, static_cast<uint32_t>(v.integer))
        SET(Short, static_cast<int16_t>(static_cast<uint16_t>(v.integer & 0xffff)))
        SET(UShort, static_cast<uint16_t>(v.integer & 0xffff))
        SET(Float, static_cast<float>(v.real))
        SET(Matrix, v.matrix)
        SET(Rotation, v.rotation)
        SET(Plane, v.plane)
        SET(Name, v.name)
        SET(String, v.string)
        SET(Time, v.time)
        SET(Node, static_cast<SoNode*>(v.object))
        SET(Path, static_cast<SoPath*>(v.object))
        SET(Color, SbColor(v.vec))
        SET(Vec2f, SbVec2f(v.vec))
        SET(Vec3f, SbVec3f(v.vec))
        SET(Vec4f, SbVec4f(v.vec))
#undef SET
        default: break;
    }
}

// Enum and BitMask are left out although they use the integer member, so convert has no rule
// between them and the numeric kinds.
bool isNumber(int kind) {
    return kind == kBool || kind == kFloat || kind == kInt32 || kind == kUInt32 || kind == kShort ||
           kind == kUShort;
}

// Truncation toward zero, kept inside the 64-bit range.
int64_t truncated(double d) {
    // NaN and values outside the 64-bit range have no defined integer cast, so they are caught
    // first. The limits lie just inside the range, at about 9.22e18.
    if (std::isnan(d)) return 0;
    if (d >= 9.2e18) return INT64_MAX;
    if (d <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(d);
}

// Converts between kinds of the same group; FALSE for a pair without a rule.
bool convert(int from, int to, const Value& in, Value& out) {
    // Starting from a full copy lets rules between kinds that share a member do nothing more, as
    // with Color and Vec3f, which both use vec.
    out = in;
    if (from == to) return true;
    if (isNumber(from) && isNumber(to)) {
        if (to == kFloat)
            out.real = from == kFloat ? in.real : static_cast<double>(in.integer);
        else
            out.integer = from == kFloat ? truncated(in.real) : in.integer;
        return true;
    }
    if (from == kTime && to == kFloat) {
        out.real = in.time.getValue();
        return true;
    }
    if (from == kFloat && to == kTime) {
        out.time = SbTime(in.real);
        return true;
    }
    if ((from == kColor && to == kVec3f) || (from == kVec3f && to == kColor)) return true;
    if (from == kRotation && to == kMatrix) {
        out.matrix.setRotate(in.rotation);
        return true;
    }
    if (from == kMatrix && to == kRotation) {
        out.rotation = SbRotation(in.matrix);
        return true;
    }
    return false;
}

// Times are given as dates when they look like calendar times.
SbString timeText(const SbTime& t) {
    // The value is in seconds and the limit is just under 365 days: 100 seconds is written as a
    // duration, 1e9 seconds as a date.
    return t.getValue() > 31500000.0 ? t.formatDate("%A, %D %r") : t.format("%S.%i");
}

}  // namespace

void SoBuiltinFieldConverter::initClass() {
    SO_ENGINE_INIT_CLASS(SoBuiltinFieldConverter, SoFieldConverter, "BuiltinFieldConverter");
}

int SoBuiltinFieldConverter::getKindCode(SoType type) {
#define KIND_CODE(kind)                                       \
    if (type == SoMF##kind::getClassTypeId()) return k##kind; \
    if (type == SoSF##kind::getClassTypeId()) return kSingle + k##kind;
    // Types are compared exactly, so a class derived from a listed field type gets kNone and is
    // not converted.
    SO_FIELD_KINDS(KIND_CODE)
#undef KIND_CODE
    return kNone;
}

SoBuiltinFieldConverter::SoBuiltinFieldConverter() {
    SO_ENGINE_CONSTRUCTOR(SoBuiltinFieldConverter);
    // Each converter gets its own copy of the field and output data, because getInput and
    // getOutput add entries whose types differ from one instance to the next. The copies can be
    // made only after the constructor macro above.
    myInputData_ = new SoFieldData(inputData);
    myOutputData_ = new SoEngineOutputData(outputData);
}

SoBuiltinFieldConverter::~SoBuiltinFieldConverter() {
    delete input_;
    delete output_;
    delete myInputData_;
    delete myOutputData_;
}

SoField* SoBuiltinFieldConverter::getInput(SoType type) {
    // The first successful call fixes the type; later calls return the same field whatever type
    // they ask for. A type that cannot be instantiated gives null and leaves the converter without
    // an input.
    if (input_ != nullptr || !type.canCreateInstance()) return input_;
    input_ = static_cast<SoField*>(type.createInstance());
    inType_ = getKindCode(input_->getTypeId());
    // One neutral value: zero, FALSE, empty text, null, identity.
    if (inType_ != kNone && inType_ < kSingle) setValue(inType_, true, input_, 0, Value());
    input_->setContainer(this);
    myInputData_->addField(this, "input", input_);
    return input_;
}

SoEngineOutput* SoBuiltinFieldConverter::getOutput(SoType type) {
    if (output_ != nullptr) return output_;
    output_ = new SoEngineOutput;
    output_->setContainer(this);
    myOutputData_->addOutput(this, "output", output_, type);
    // evaluate casts its targets by this code, so connected fields must be of the type given here.
    outType_ = getKindCode(type);
    return output_;
}

void SoBuiltinFieldConverter::evaluate() {
    if (input_ == nullptr || output_ == nullptr || inType_ == kNone || outType_ == kNone) return;
    const bool multiIn = inType_ < kSingle;
    const bool multiOut = outType_ < kSingle;
    const int from = multiIn ? inType_ : inType_ - kSingle;
    const int to = multiOut ? outType_ : outType_ - kSingle;
    // The number of input values; a list may have none, and each path below has to allow for that.
    const int count = multiIn ? static_cast<SoMField*>(input_)->getNum() : 1;

    for (int c = 0; c < output_->getNumConnections(); ++c) {
        SoField* target = (*output_)[c];
        if (target->isReadOnly()) continue;

        if (to == kString && from != kString) {
            // The input's text form.
            if (!multiOut) {
                SbString text;
                if (from == kTime) {
                    // An empty list has no first time to write, so the target keeps its text.
                    if (count == 0) continue;
                    Value v;
                    getValue(from, multiIn, input_, 0, v);
                    text = timeText(v.time);
                } else {
                    // Gives the text of the whole field, so a list with several values ends up in
                    // one string. Times differ: only the first one is used.
                    input_->get(text);
                }
                static_cast<SoSFString*>(target)->setValue(text);
                continue;
            }
            auto* strings = static_cast<SoMFString*>(target);
            for (int i = 0; i < count; ++i) {
                SbString text;
                Value v;
                if (from == kTime) {
                    getValue(from, multiIn, input_, i, v);
                    text = timeText(v.time);
                } else if (multiIn) {
                    // Each value gets its own text, so three inputs fill strings 0 to 2.
                    static_cast<SoMField*>(input_)->get1(i, text);
                } else {
                    input_->get(text);
                }
                strings->set1Value(i, text);
            }
            continue;
        }

        if (from == kString && to != kString) {
            // The text parsed by the target.
            if (!multiIn) {
                target->set(static_cast<SoSFString*>(input_)->getValue().getString());
            } else if (!multiOut) {
                // A single target takes the first string only, and an empty list leaves it
                // unchanged.
                if (count > 0) target->set((*static_cast<SoMFString*>(input_))[0].getString());
            } else {
                auto* list = static_cast<SoMField*>(target);
                // The list is made long enough before its values are parsed in one by one.
                if (list->getNum() < count) list->setNum(count);
                for (int i = 0; i < count; ++i)
                    list->set1(i, (*static_cast<SoMFString*>(input_))[i].getString());
            }
            continue;
        }

        // Value rules: one value into a single target, value by value into a
        // list (a single value into an MFString keeps its further values).
        if (multiIn && !multiOut && count == 0) continue;
        // A single input has count 1, so one loop serves all forms. An index never passes the end
        // of the input, since the empty list was ruled out above for single targets.
        const int n = multiOut ? count : 1;
        // A single value makes the list exactly one long, dropping what it held beyond that.
        if (multiOut && !multiIn && to != kString) static_cast<SoMField*>(target)->setNum(1);
        for (int i = 0; i < n; ++i) {
            Value in, out;
            getValue(from, multiIn, input_, i, in);
            // Whether a rule exists depends on the pair of kinds and not on the value, so a
            // failure comes at the first value and none is stored.
            if (!convert(from, to, in, out)) break;
            setValue(to, multiOut, target, i, out);
        }
    }
}
