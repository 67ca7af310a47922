#pragma once
// The list field kinds that the gate, concatenate and select-one engines
// work on, numbered in a fixed order; 20 means unsupported.

#include <scenecore/SoType.h>

// The field kinds with single-value and list types, in their fixed order.
#define SO_FIELD_KINDS(X) \
    X(BitMask)            \
    X(Bool)               \
    X(Color)              \
    X(Enum)               \
    X(Float)              \
    X(Int32)              \
    X(Matrix)             \
    X(Name)               \
    X(Node)               \
    X(Path)               \
    X(Plane)              \
    X(Rotation)           \
    X(Short)              \
    X(String)             \
    X(Time)               \
    X(UInt32)             \
    X(UShort)             \
    X(Vec2f)              \
    X(Vec3f)              \
    X(Vec4f)

class SoField;
class SoMField;

namespace SoEngineCases {

constexpr int kUnsupported = 20;

int caseOf(SoType listType);
// The single-value type of the same kind.
SoType singleTypeOf(int kind);
// Copies every value of `from` into `to` from position start on.
void copyValues(int kind, SoMField* to, int start, const SoMField* from);
// Sets the single-value field `to` to value `index` of `from`.
void setSingle(int kind, SoField* to, const SoMField* from, int index);

}  // namespace SoEngineCases

class SbName;
class SoInput;
class SoSFName;

namespace SoEngineCases {

// Reads "type" and a list field type name; posts "<className> is missing
// type field" or "... is not a type of MField" on failure.
bool readListType(SoInput* in, SoSFName& typeField, const char* className, SoType& type);
// The list type, when instances of it can be made; bad otherwise.
SoType creatableListType(SoType type);

}  // namespace SoEngineCases
