#pragma once
// The single-valued field classes: one object per VRML97 SF type, holding the
// value directly. SFNode holds a reference on its node and registers a holder
// with it.

#include <playercore/YpField.h>

#include <playerbase/YpImageData.h>
#include <playerbase/YpString.h>
#include <playerbase/YpTime.h>

class YpNode;

class YpSFBool : public YpField {
public:
    int getType() const override { return kYpSFBool; }
    int getSize() const override { return int(sizeof(*this)); }
    void setComponentFromString(const char* token, int n) override;
    void copyValue(const YpField& source, YpNodeAuditor* holder) override;
    void writeValue(std::FILE* file, int indent, int spaces) const override;
    void reset() override { value = 0; }
    int32_t value = 0;
};

class YpSFFloat : public YpField {
public:
    int getType() const override { return kYpSFFloat; }
    int getSize() const override { return int(sizeof(*this)); }
    void setComponentFromString(const char* token, int n) override;
    void copyValue(const YpField& source, YpNodeAuditor* holder) override;
    void writeValue(std::FILE* file, int indent, int spaces) const override;
    void reset() override { value = 0; }
    float value = 0;
};

class YpSFInt32 : public YpField {
public:
    int getType() const override { return kYpSFInt32; }
    int getSize() const override { return int(sizeof(*this)); }
    void setComponentFromString(const char* token, int n) override;
    void copyValue(const YpField& source, YpNodeAuditor* holder) override;
    void writeValue(std::FILE* file, int indent, int spaces) const override;
    void reset() override { value = 0; }
    int32_t value = 0;
};

class YpSFTime : public YpField {
public:
    YpSFTime() : value(-1, 900000000) {}
    int getType() const override { return kYpSFTime; }
    int getSize() const override { return int(sizeof(*this)); }
    void setComponentFromString(const char* token, int n) override;
    void copyValue(const YpField& source, YpNodeAuditor* holder) override;
    void writeValue(std::FILE* file, int indent, int spaces) const override;
    void reset() override { value = YpTime(-1, 900000000); }
    YpTime value;
};

// SFColor, SFVec2f, SFVec3f and SFRotation: a few floats.
class YpSFFloats : public YpField {
public:
    explicit YpSFFloats(int typeCode);
    int getType() const override { return type_; }
    int getSize() const override { return int(sizeof(*this)); }
    void setComponentFromString(const char* token, int n) override;
    void copyValue(const YpField& source, YpNodeAuditor* holder) override;
    void writeValue(std::FILE* file, int indent, int spaces) const override;
    void reset() override;
    int getNumComponents() const;
    float value[4] = {};

private:
    int type_;
};

class YpSFColor : public YpSFFloats {
public:
    YpSFColor() : YpSFFloats(kYpSFColor) {}
};
class YpSFVec2f : public YpSFFloats {
public:
    YpSFVec2f() : YpSFFloats(kYpSFVec2f) {}
};
class YpSFVec3f : public YpSFFloats {
public:
    YpSFVec3f() : YpSFFloats(kYpSFVec3f) {}
};
// Axis x, y, z and the angle; the reset value is 0 0 1 0.
class YpSFRotation : public YpSFFloats {
public:
    YpSFRotation() : YpSFFloats(kYpSFRotation) {}
};

class YpSFString : public YpField {
public:
    int getType() const override { return kYpSFString; }
    int getSize() const override { return int(sizeof(*this)); }
    void setComponentFromString(const char* token, int n) override;
    void copyValue(const YpField& source, YpNodeAuditor* holder) override;
    // Quoted, with '"' and '\' escaped, so that the text reads back.
    void writeValue(std::FILE* file, int indent, int spaces) const override;
    void freeValue(YpNodeAuditor* holder) override { value.makeEmpty(); }
    void reset() override { value.makeEmpty(); }
    YpString value;
};

// Width, height, components, then the pixels (written in hexadecimal).
class YpSFImage : public YpField {
public:
    int getType() const override { return kYpSFImage; }
    int getSize() const override { return int(sizeof(*this)); }
    void setComponentFromString(const char* token, int n) override;
    void copyValue(const YpField& source, YpNodeAuditor* holder) override;
    void writeValue(std::FILE* file, int indent, int spaces) const override;
    void freeValue(YpNodeAuditor* holder) override { value.release(); }
    void reset() override { value.release(); }
    YpSFImageValue value;
};

class YpSFNode : public YpField {
public:
    ~YpSFNode() override;
    int getType() const override { return kYpSFNode; }
    int getSize() const override { return int(sizeof(*this)); }
    void setComponentFromString(const char*, int) override {}
    void copyValue(const YpField& source, YpNodeAuditor* holder) override;
    void copyValueForInstance(const YpField& source, YpNodeAuditor* holder, YpCopyMap* map,
                              YpExecutionContext* scene) override;
    void writeValue(std::FILE* file, int indent, int spaces) const override;
    void freeValue(YpNodeAuditor* holder) override { setValue(nullptr, holder); }
    // Drops the node without holder registration (see freeValue).
    void reset() override;

    YpNode* getValue() const { return value_; }
    // No change for the same node; the old node loses the holder (when
    // given) and a reference, the new one gains both.
    void setValue(YpNode* node, YpNodeAuditor* holder);
    // Forgets a node that is being destroyed (no reference is dropped).
    void forget() { value_ = nullptr; }

private:
    YpNode* value_ = nullptr;
};
