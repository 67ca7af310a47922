#pragma once
// The multiple-valued field classes: a count and a growable block of
// elements. Plain types keep their elements as raw words; MFString keeps
// strings and MFNode referenced nodes with a holder registration each.

#include <playercore/YpField.h>
#include <playercore/YpNodeAuditor.h>
#include <playercore/YpSFields.h>

#include <playerbase/YpString.h>
#include <playerbase/YpTime.h>

class YpNode;

class YpMField : public YpField {
public:
    ~YpMField() override;

    void freeValue(YpNodeAuditor* holder) override;
    void reset() override { freeValue(nullptr); }
    void writeValue(std::FILE* file, int indent, int spaces) const override;
    void updateFromSource(YpNodeFields* block, int index) override;

    virtual int getElementSize() const = 0;
    // Count at least 0 (negative counts as 0); grows with element defaults.
    virtual void setNumValues(int count, YpNodeAuditor* holder);
    // Plain types: the same count and the source's elements.
    void copyFrom(const YpMField& source);
    // Writes element i; the count of characters it stands for.
    virtual int writeElement(std::FILE* file, int index, int indent, int spaces) const = 0;
    // Makes room for count elements and sets the count (0 frees the block).
    void allocate(int count);

    int getCount() const { return count_; }
    void* getData() { return data_; }
    const void* getData() const { return data_; }
    // Address of element i, null outside 0..count-1.
    void* getElement(int i);
    const void* getElement(int i) const;

    // The largest element count a field accepts.
    static constexpr int kMaxCount = 1 << 26;

protected:
    // Element defaults for [from, to) of a grown block.
    virtual void constructElements(int from, int to);
    // Releases [from, to) (strings, nodes).
    virtual void destroyElements(int from, int to, YpNodeAuditor* holder) {}
    // True when elements move by plain byte copies.
    virtual bool isPlain() const { return true; }
    // Grows to n elements (n > count), keeping element n - 1 writable.
    bool growTo(int n);

    int32_t count_ = 0;
    int32_t capacity_ = 0;
    uint8_t* data_ = nullptr;
};

// MFColor, MFFloat, MFInt32, MFRotation, MFTime, MFVec2f, MFVec3f.
class YpMFPlain : public YpMField {
public:
    explicit YpMFPlain(int typeCode);
    int getType() const override { return type_; }
    int getSize() const override { return int(sizeof(*this)); }
    int getElementSize() const override { return elementSize_; }
    void setComponentFromString(const char* token, int n) override;
    void copyValue(const YpField& source, YpNodeAuditor* holder) override;
    int writeElement(std::FILE* file, int index, int indent, int spaces) const override;
    void writeValue(std::FILE* file, int indent, int spaces) const override;
    // Floats per element (1 for MFInt32 and MFTime, which are not floats).
    int getNumComponents() const { return components_; }

protected:
    void constructElements(int from, int to) override;

private:
    // Element i's text into `out` (room for four floats); its length.
    int formatElement(int index, char* out) const;

    int type_;
    int components_;
    int elementSize_;
};

class YpMFFloat : public YpMFPlain {
public:
    YpMFFloat() : YpMFPlain(kYpMFFloat) {}
    float* getValues() { return static_cast<float*>(getData()); }
};
class YpMFInt32 : public YpMFPlain {
public:
    YpMFInt32() : YpMFPlain(kYpMFInt32) {}
    int32_t* getValues() { return static_cast<int32_t*>(getData()); }
};
class YpMFTime : public YpMFPlain {
public:
    YpMFTime() : YpMFPlain(kYpMFTime) {}
    YpTime* getValues() { return static_cast<YpTime*>(getData()); }
};
// Float-based vectors: element i at getValues() + i × components.
class YpMFColor : public YpMFPlain {
public:
    YpMFColor() : YpMFPlain(kYpMFColor) {}
    float* getValues() { return static_cast<float*>(getData()); }
};
class YpMFVec2f : public YpMFPlain {
public:
    YpMFVec2f() : YpMFPlain(kYpMFVec2f) {}
    float* getValues() { return static_cast<float*>(getData()); }
};
class YpMFVec3f : public YpMFPlain {
public:
    YpMFVec3f() : YpMFPlain(kYpMFVec3f) {}
    float* getValues() { return static_cast<float*>(getData()); }
};
class YpMFRotation : public YpMFPlain {
public:
    YpMFRotation() : YpMFPlain(kYpMFRotation) {}
    float* getValues() { return static_cast<float*>(getData()); }
};

class YpMFString : public YpMField {
public:
    ~YpMFString() override { destroyElements(0, count_, nullptr); }
    int getType() const override { return kYpMFString; }
    int getSize() const override { return int(sizeof(*this)); }
    int getElementSize() const override { return int(sizeof(YpString)); }
    void setComponentFromString(const char* token, int n) override;
    void copyValue(const YpField& source, YpNodeAuditor* holder) override;
    int writeElement(std::FILE* file, int index, int indent, int spaces) const override;
    YpString* getValues() { return static_cast<YpString*>(getData()); }
    const YpString* getValues() const { return static_cast<const YpString*>(getData()); }
    // Copies count strings into elements start.. (growing as needed).
    void setValues(int start, int count, const YpString* values);

protected:
    void constructElements(int from, int to) override;
    void destroyElements(int from, int to, YpNodeAuditor* holder) override;
    bool isPlain() const override { return false; }
};

class YpMFNode : public YpMField {
public:
    ~YpMFNode() override;
    int getType() const override { return kYpMFNode; }
    int getSize() const override { return int(sizeof(*this)); }
    int getElementSize() const override { return int(sizeof(YpNode*)); }
    void setComponentFromString(const char*, int) override {}
    void copyValue(const YpField& source, YpNodeAuditor* holder) override;
    void copyValueForInstance(const YpField& source, YpNodeAuditor* holder, YpCopyMap* map,
                              YpExecutionContext* scene) override;
    int writeElement(std::FILE* file, int index, int indent, int spaces) const override;

    YpNode* get1Value(int i) const;
    YpNode** getValues() { return static_cast<YpNode**>(getData()); }
    // Grows to n + 1 and stores node n as SFNode setValue does.
    void set1Value(int n, YpNode* node, YpNodeAuditor* holder);
    // Removes element i (later ones move down).
    void removeElement(int i, YpNodeAuditor* holder);
    // The first index holding the node, or -1.
    int find(const YpNode* node) const;
    // Takes out a node that is being destroyed (no reference is dropped).
    void forget(int i);

protected:
    void destroyElements(int from, int to, YpNodeAuditor* holder) override;
};

// Node fields that are holders themselves: a destroyed node clears the
// field (SFNode) or leaves the list (MFNode). The parser's node records, its
// root list and a PROTO type's body roots are such fields.
class AuditedSFNode : public YpSFNode, public YpNodeAuditor {
public:
    ~AuditedSFNode() override;
    void nodeDestroyed(YpNode* node) override;
    void letGo(YpNode* node) override;
    void replaceNode(YpNode* oldNode, YpNode* newNode) override;
    void set(YpNode* node) { setValue(node, this); }
};

class AuditedMFNode : public YpMFNode, public YpNodeAuditor {
public:
    ~AuditedMFNode() override;
    void nodeDestroyed(YpNode* node) override;
    void letGo(YpNode* node) override;
    void replaceNode(YpNode* oldNode, YpNode* newNode) override;
    void append(YpNode* node) { set1Value(getCount(), node, this); }
};
