#pragma once
// An element's editable values by name: each property is a field of the
// element's scene nodes, read and set through typed accessors, so dialogs,
// inspectors, commands and effects need not know the nodes behind them. An
// accessor whose name is missing, or whose field is of another type, does
// nothing and leaves its output untouched.

#include <basics/QbCallbackObj.h>
#include <basics/QbDictionaryOf.h>
#include <basics/QbString.h>

class SbColor;
class SbRotation;
class SbString;
class SbTime;
class SbVec2f;
class SbVec2s;
class SbVec3f;
class SoField;
class SoNode;

class KxPropertyTable : public QbCallbackObj {
public:
    KxPropertyTable();
    ~KxPropertyTable() override;
    KxPropertyTable(const KxPropertyTable&) = delete;
    KxPropertyTable& operator=(const KxPropertyTable&) = delete;

    void addEntry(const QbString& name, SoField* field);
    SoField* getField(const QbString& name) const;
    const QbDictionaryOf<QbString, SoField*>& getAllProperties() const { return properties; }
    // Marks the field as holding its default; the value stays.
    void resetProperty(const QbString& name);

    // int: the first of SFBool, SFInt32, SFFloat, SFTime that the field is.
    void setValue(const QbString& name, int value);
    void setValue(const QbString& name, double value);
    void setValue(const QbString& name, const SbTime& value);
    void setValue(const QbString& name, const SbVec2f& value);
    void setValue(const QbString& name, const SbVec3f& value);
    void setValue(const QbString& name, const SbColor& value);
    void setValue(const QbString& name, const SbRotation& value);
    void setValue(const QbString& name, const SbString& value);
    void setValue(const QbString& name, const SbVec2s& size, int components,
                  const unsigned char* bytes);
    void setValue(const QbString& name, SoNode* value);

    // Negative indices are refused.
    void set1Value(const QbString& name, int index, int value);
    void set1Value(const QbString& name, int index, double value);
    void set1Value(const QbString& name, int index, const SbVec2f& value);
    void set1Value(const QbString& name, int index, const SbVec3f& value);
    void set1Value(const QbString& name, int index, const SbColor& value);
    void set1Value(const QbString& name, int index, const SbRotation& value);
    void set1Value(const QbString& name, int index, const SbString& value);
    void set1Value(const QbString& name, int index, SoNode* value);

    // int: from SFBool or SFInt32.
    void getValue(const QbString& name, int& value) const;
    void getValue(const QbString& name, float& value) const;
    void getValue(const QbString& name, SbTime& value) const;
    void getValue(const QbString& name, SbVec2f& value) const;
    void getValue(const QbString& name, SbVec3f& value) const;
    void getValue(const QbString& name, SbColor& value) const;
    void getValue(const QbString& name, SbRotation& value) const;
    void getValue(const QbString& name, SbString& value) const;
    // The pixel bytes, or null when there is no image property.
    const unsigned char* getValue(const QbString& name, SbVec2s& size, int& components) const;
    void getValue(const QbString& name, SoNode*& value) const;

    // Only for 0 <= index < number of values.
    void get1Value(const QbString& name, int index, int& value) const;
    void get1Value(const QbString& name, int index, double& value) const;
    void get1Value(const QbString& name, int index, SbVec2f& value) const;
    void get1Value(const QbString& name, int index, SbVec3f& value) const;
    void get1Value(const QbString& name, int index, SbColor& value) const;
    void get1Value(const QbString& name, int index, SbRotation& value) const;
    void get1Value(const QbString& name, int index, SbString& value) const;
    void get1Value(const QbString& name, int index, SoNode*& value) const;

private:
    QbDictionaryOf<QbString, SoField*> properties;
};
