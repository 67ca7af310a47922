#pragma once
// Abstract base of the fields that hold an ordered array of values: the
// count, resizing, inserting and deleting, and the text and binary forms of
// a value list. Concrete types supply the per-value work.

#include <scenecore/SoField.h>

class SoMField : public SoField {
public:
    ~SoMField() override = default;

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    // Abstract: yields nothing.
    static void* createInstance() { return nullptr; }

    int getNum() const {
        evaluate();
        return num;
    }
    // Grows at the end or cuts the end; the same count changes nothing.
    void setNum(int newNum);
    // A negative count deletes to the end.
    virtual void deleteValues(int start, int numToDelete = -1);
    // The new slots hold whatever they held; callers fill them.
    virtual void insertSpace(int start, int numToInsert);

    // One value from text into an existing slot; FALSE past the end.
    SbBool set1(int index, const char* valueString);
    // One value as compact text; empty past the end.
    void get1(int index, SbString& valueString);

protected:
    SoMField() = default;

    // Sizes the array to exactly newNum values.
    virtual void makeRoom(int newNum);
    virtual void allocValues(int newNum) = 0;
    virtual void deleteAllValues() = 0;
    virtual void copyValue(int to, int from) = 0;
    virtual SbBool read1Value(SoInput* in, int index) = 0;
    virtual void write1Value(SoOutput* out, int index) const = 0;
    // By default one value at a time.
    virtual SbBool readBinaryValues(SoInput* in, int numToRead);
    virtual void writeBinaryValues(SoOutput* out) const;
    virtual int getNumValuesPerLine() const { return 1; }

    SbBool readValue(SoInput* in) override;
    void writeValue(SoOutput* out) const override;

    // Evaluates and grows the array to hold values start..start+numValues-1;
    // FALSE for a bad range or when there is no room.
    SbBool makeRoomFor(int start, int numValues);
    // Whether index lies in the array (after evaluation).
    SbBool isIndexValid(int index) const { return index >= 0 && index < num; }
    // Reports an array that could not be allocated.
    static void allocFailed();

    int num = 0;
    int maxNum = 0;

private:
    SbBool readValueList(SoInput* in);

    static SoType classTypeId;
};
