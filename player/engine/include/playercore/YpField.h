#pragma once
// A field object holds one VRML97 value of one type: it takes the parser's
// tokens, copies itself (also when a PROTO body is instanced) and writes
// itself as VRML97 text. Node classes keep their field objects in the node's
// field block; clients reach them through the field-access functions.

#include <cstdint>
#include <cstdio>

class YpCopyMap;
class YpExecutionContext;
class YpNodeAuditor;
class YpNodeFields;

// Field type codes (6 bits in a declaration).
enum YpFieldType : int {
    kYpSFBool = 0,
    kYpSFColor,
    kYpSFFloat,
    kYpSFImage,
    kYpSFInt32,
    kYpSFNode,
    kYpSFRotation,
    kYpSFString,
    kYpSFTime,
    kYpSFVec2f,
    kYpSFVec3f,
    kYpMFBool,
    kYpMFColor,
    kYpMFFloat,
    kYpMFImage,
    kYpMFInt32,
    kYpMFNode,
    kYpMFRotation,
    kYpMFString,
    kYpMFTime,
    kYpMFVec2f,
    kYpMFVec3f,
    kYpFieldTypeCount
};

enum YpFieldKind : int {
    kYpKindField = 0,
    kYpKindEventIn = 1,
    kYpKindEventOut = 2,
    kYpKindExposedField = 3,
};

class YpField {
public:
    YpField() = default;
    virtual ~YpField();
    YpField(const YpField&) = delete;
    YpField& operator=(const YpField&) = delete;

    // Releases the value (node fields unregister the holder).
    virtual void freeValue(YpNodeAuditor* holder);
    virtual int getType() const = 0;
    // Bytes of the object, as a field block reserves it.
    virtual int getSize() const = 0;
    // Stores lexical token number n of a value.
    virtual void setComponentFromString(const char* token, int n) = 0;
    // Takes the value of a field object of the same type.
    virtual void copyValue(const YpField& source, YpNodeAuditor* holder) = 0;
    // As copyValue; node fields copy their nodes through the copy map.
    virtual void copyValueForInstance(const YpField& source, YpNodeAuditor* holder, YpCopyMap* map,
                                      YpExecutionContext* scene);
    // Indent, the name, a blank, the value and a newline.
    void write(std::FILE* file, int indent, int spaces, const char* name) const;
    virtual void writeValue(std::FILE* file, int indent, int spaces) const = 0;
    // Makes the value current from the field's route source.
    virtual void updateFromSource(YpNodeFields* block, int index);
    // The reset value of the type, releasing the old value without holder.
    virtual void reset() = 0;
    bool isMField() const { return getType() > kYpSFVec3f; }

    // Makes a field current before it is read (routed values are pulled).
    static void update(YpField* field, YpNodeFields* block, int index);
    // Brackets an in-place change of a field's value; endEdit sends it on.
    static void beginEdit(YpField* field, YpNodeFields* block, int index);
};

// A new field object with the reset value; null for MFBool, MFImage and codes
// outside 0..21.
YpField* ypCreateFieldForClient(int typeCode);
// "SFBool" ... "MFVec3f"; "" for any other code.
const char* ypFieldTypeName(int typeCode);
// Constructs a field object of the type at the address (size and alignment as
// ypFieldStorageSize gives); null for a type without field object.
YpField* ypConstructField(int typeCode, void* address);
// The bytes a field block reserves for a field of the type (a multiple of 8),
// 0 for a type without field object.
int ypFieldStorageSize(int typeCode);

// Optional sign, then "0x"/"0X" and hexadecimal digits or decimal digits;
// empty text or a lone sign gives 0. Values beyond 32 bits are cut to them.
int32_t ypParseInt(const char* text);
// Empty text or a leading "-" gives 0; optional "+", then hexadecimal or
// decimal digits.
uint32_t ypParseUnsigned(const char* text);

// The shortest text of a float that reads back to the same value, exponents
// only where they save characters: writes at most kYpFloatTextSize
// characters, without a terminator, to `out` and returns their count.
constexpr int kYpFloatTextSize = 48;
int ypFormatFloat(float value, char* out);
// Writes a float in that text; returns the characters written.
int ypWriteFloat(std::FILE* file, float value);
