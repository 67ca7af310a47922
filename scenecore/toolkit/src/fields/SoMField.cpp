/*
 * Resizes, reads and writes the arrays of multiple-value fields, leaving storage and the handling
 * of one value to subclasses. The editing methods call evaluate first, then change the array and
 * notify. Growth goes through makeRoom to allocValues, which reports failure by leaving num short,
 * so growing code checks num afterwards. readValue takes a snapshot and hands parsing to
 * readValueList, which accepts the binary and text layouts that writeValue produces. The types of
 * SoSField and SoMField are registered here too, with SoField as parent.
 */
#include <scenecore/SoMField.h>
#include <scenecore/SoSField.h>

#include <scenecore/SoError.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>

#include "SoTextBuffer.h"

#include <cstdlib>
#include <cstring>
#include <string>

SoType SoSField::classTypeId = SoType::badType();
SoType SoMField::classTypeId = SoType::badType();

namespace {

// Every value takes at least one word in a binary file.
constexpr uint64_t kMinBinaryValueSize = 4;

}  // namespace

void SoSField::initClass() {
    classTypeId =
        SoType::createType(SoField::getClassTypeId(), "SField", &SoSField::createInstance);
}

void SoMField::initClass() {
    classTypeId =
        SoType::createType(SoField::getClassTypeId(), "MField", &SoMField::createInstance);
}

void SoMField::allocFailed() { SoMemoryError::post("field values"); }

void SoMField::makeRoom(int newNum) {
    if (newNum != num) allocValues(newNum);
}

SbBool SoMField::makeRoomFor(int start, int numValues) {
    evaluate();
    // Compares by subtraction because start + numValues could overflow: start INT32_MAX with one
    // value is refused.
    if (start < 0 || numValues < 0 || start > INT32_MAX - numValues) return FALSE;
    // Grows but never shrinks: storing 2 values at index 1 of a 5-value field keeps all 5.
    if (start + numValues > num) makeRoom(start + numValues);
    return start + numValues <= num;
}

void SoMField::setNum(int newNum) {
    evaluate();
    if (newNum < 0) newNum = 0;
    if (newNum > num)
        insertSpace(num, newNum - num);
    else if (newNum < num)
        deleteValues(newNum);
}

void SoMField::deleteValues(int start, int numToDelete) {
    evaluate();
    if (start < 0 || start > num) return;
    // A negative or too large count means everything from start on: with num 5 and start 3, a
    // count of 10 becomes 2.
    if (numToDelete < 0 || numToDelete > num - start) numToDelete = num - start;
    if (numToDelete == num) {
        deleteAllValues();
    } else {
        // Ascending order reads a value before its slot is overwritten: with num 5, deleting 2 at
        // index 1 moves 3 to 1 and 4 to 2.
        for (int i = start; i < num - numToDelete; ++i) copyValue(i, i + numToDelete);
        makeRoom(num - numToDelete);
    }
    valueChanged(TRUE);
}

void SoMField::insertSpace(int start, int numToInsert) {
    evaluate();
    if (start < 0 || start > num || numToInsert <= 0) return;
    int oldNum = num;
    makeRoom(num + numToInsert);
    if (num != oldNum + numToInsert) return;  // no room
    // Descending order for the same reason: inserting 2 at index 1 of 3 values moves 2 to 4, then
    // 1 to 3. The gap is not cleared here.
    for (int i = num - 1; i >= start + numToInsert; --i) copyValue(i, i - numToInsert);
    valueChanged(TRUE);
}

SbBool SoMField::set1(int index, const char* valueString) {
    evaluate();
    if (!isIndexValid(index)) return FALSE;
    SoInput in;
    in.setBuffer(valueString, valueString != nullptr ? std::strlen(valueString) : 0);
    if (!read1Value(&in, index)) return FALSE;
    valueChanged(TRUE);
    return TRUE;
}

void SoMField::get1(int index, SbString& valueString) {
    evaluate();
    if (!isIndexValid(index)) {
        valueString.makeEmpty();
        return;
    }
    SoOutput out;
    SoTextBuffer<1>::attach(out);
    write1Value(&out, index);
    valueString = SoTextBuffer<1>::text(out);
}

SbBool SoMField::readValue(SoInput* in) {
    // A failed read leaves the field as it was.
    evaluate();
    auto* saved = static_cast<SoMField*>(getTypeId().createInstance());
    if (saved != nullptr && num > 0) saved->copyFrom(*this);
    SbBool ok = readValueList(in);
    if (!ok && saved != nullptr) {
        // Taken before copyFrom, so the restored values do not disturb the default flag.
        SbBool wasDefault = isDefault();
        copyFrom(*saved);
        setDefault(wasDefault);
    }
    delete saved;
    return ok;
}

SbBool SoMField::readValueList(SoInput* in) {
    if (in->isBinary()) {
        int32_t count;
        // Checked before allocating, in 64 bits so the product cannot overflow: a count of 1000
        // needs at least 4000 bytes.
        if (!in->read(count) || count < 0 ||
            !in->canHold(static_cast<uint64_t>(count) * kMinBinaryValueSize)) {
            SoReadError::post(in, "Couldn't read number of binary values in multiple-value field");
            return FALSE;
        }
        makeRoom(count);
        if (num != count) return FALSE;
        return readBinaryValues(in, count);
    }

    char c = 0;
    SbBool got = in->read(c);
    if (!got || c != '[') {
        // Without a bracket the character belongs to a lone value, the form writeValue uses when
        // num is 1.
        if (got) in->putBack(c);
        makeRoom(1);
        return num == 1 && read1Value(in, 0);
    }
    if (in->read(c)) {
        if (c == ']') {
            makeRoom(0);
            return TRUE;
        }
        in->putBack(c);
    }
    int count = 0;
    for (;;) {
        // Existing slots are reused first, then 32 are added at a time; 40 values read into an
        // empty field grow it to 32, then 64, and the end trims it to 40.
        if (count == num) {
            makeRoom(num + 32);
            if (num <= count) return FALSE;
        }
        if (!read1Value(in, count)) {
            SoReadError::post(in, "Couldn't read value %d of field", count + 1);
            return FALSE;
        }
        ++count;
        if (!in->read(c)) {
            SoReadError::post(in, "Couldn't read value %d of field", count + 1);
            return FALSE;
        }
        if (c == ']') break;
        in->putBack(c);
    }
    if (count < num) makeRoom(count);
    return TRUE;
}

SbBool SoMField::readBinaryValues(SoInput* in, int numToRead) {
    for (int i = 0; i < numToRead; ++i)
        if (!read1Value(in, i)) return FALSE;
    return TRUE;
}

void SoMField::writeValue(SoOutput* out) const {
    if (out->isBinary()) {
        out->write(static_cast<int32_t>(num));
        writeBinaryValues(out);
        return;
    }
    if (num == 1) {
        write1Value(out, 0);
        return;
    }
    out->write('[');
    out->write(' ');
    out->incrementIndent(4);
    int onLine = 0;
    for (int i = 0; i < num; ++i) {
        write1Value(out, i);
        if (i == num - 1) break;
        out->write(',');
        if (++onLine == getNumValuesPerLine() && !out->isCompact()) {
            out->write('\n');
            out->indent();
            if (out->isIndenting()) out->write("  ");
            onLine = 0;
        } else {
            out->write(' ');
        }
    }
    out->write(' ');
    out->write(']');
    out->decrementIndent(4);
}

void SoMField::writeBinaryValues(SoOutput* out) const {
    for (int i = 0; i < num; ++i) write1Value(out, i);
}
