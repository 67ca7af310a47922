/*
 * Translates between the names and numbers of enum and bit-mask fields, and reads and writes such
 * values. The struct only refers to members of a field, so even its const methods change the
 * field's tables. Tables either come from outside through attach and are fixed, or are built up by
 * findValue from the names it meets and belong to the field; legalValuesSet tells the two apart,
 * both for learning names and for freeing the arrays.
 */
#include "SoEnumTable.h"

#include <scenecore/SoError.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>

SbBool SoEnumTable::findValue(const SbName& name, int& value, SbBool bitMask) const {
    for (int i = 0; i < numEnums; ++i) {
        if (names[i] == name) {
            value = values[i];
            return TRUE;
        }
    }
    if (legalValuesSet) return FALSE;
    auto* grownValues = new int[numEnums + 1];
    auto* grownNames = new SbName[numEnums + 1];
    for (int i = 0; i < numEnums; ++i) {
        grownValues[i] = values[i];
        grownNames[i] = names[i];
    }
    // With names 0 and 1 taken, a new enum name gets 2 and a new bit-mask name gets 1 shifted by
    // 2, which is 4. The remainder keeps the shift below 32.
    grownValues[numEnums] = bitMask ? static_cast<int>(1u << (numEnums % 32)) : numEnums;
    grownNames[numEnums] = name;
    delete[] values;
    delete[] names;
    values = grownValues;
    names = grownNames;
    value = values[numEnums++];
    return TRUE;
}

// The pointer handed back leads into the table itself, so it holds only until the table grows or
// is released. If two names share a value, the first one is found.
SbBool SoEnumTable::findName(int value, const SbName*& name) const {
    for (int i = 0; i < numEnums; ++i) {
        if (values[i] == value) {
            name = &names[i];
            return TRUE;
        }
    }
    return FALSE;
}

void SoEnumTable::attach(int num, const int* newValues, const SbName* newNames) const {
    // Must run before legalValuesSet changes, since release reads it to decide whether the old
    // arrays are the field's own.
    release();
    numEnums = num;
    values = const_cast<int*>(newValues);
    names = const_cast<SbName*>(newNames);
    legalValuesSet = TRUE;
}

void SoEnumTable::release() const {
    if (!legalValuesSet && numEnums > 0) {
        delete[] values;
        delete[] names;
    }
    values = nullptr;
    names = nullptr;
    numEnums = 0;
}

SbBool SoEnumTable::readEnum(SoInput* in, int& value, const char* className) const {
    SbName name;
    if (in->isBinary()) {
        SbString text;
        if (!in->read(text)) return FALSE;
        name = text;
    } else if (!in->read(name, TRUE)) {
        return FALSE;
    }
    if (!findValue(name, value, FALSE)) {
        SoReadError::post(in, "Unknown %s enumeration value \"%s\"", className, name.getString());
        return FALSE;
    }
    return TRUE;
}

SbBool SoEnumTable::writeEnum(SoOutput* out, int value) const {
    const SbName* name;
    if (!findName(value, name)) {
        // Binary data still needs its string, or the reader would take what
        // follows for it.
        if (out->isBinary()) out->write("");
        return FALSE;
    }
    out->write(name->getString());
    return TRUE;
}

SbBool SoEnumTable::readBitMask(SoInput* in, int& value, const char* className) const {
    value = 0;
    auto addName = [&](const SbName& name) {
        int bits;
        if (!findValue(name, bits, TRUE)) {
            SoReadError::post(in, "Unknown %s bit mask value \"%s\"", className, name.getString());
            return FALSE;
        }
        value |= bits;
        return TRUE;
    };
    if (in->isBinary()) {
        for (;;) {
            SbString text;
            // An empty string closes the list of names in binary, which is why writeBitMask ends
            // with one.
            if (!in->read(text) || !text) return TRUE;
            if (!addName(SbName(text))) return FALSE;
        }
    }
    char c;
    if (!in->read(c)) return FALSE;
    if (c != '(') {
        in->putBack(c);
        SbName name;
        return in->read(name, TRUE) && addName(name);
    }
    for (;;) {
        SbName name;
        // A missing name is accepted, so empty parentheses read as 0.
        if (in->read(name, TRUE) && !!name && !addName(name)) return FALSE;
        if (!in->read(c)) {
            SoReadError::post(in, "EOF reached before '%c' in %s value", ')', className);
            return FALSE;
        }
        if (c == ')') return TRUE;
        if (c != '|') {
            SoReadError::post(in, "Expected '%c' or '%c', got '%c' in %s value", '|', ')', c,
                              className);
            return FALSE;
        }
    }
}

int SoEnumTable::writeBitMask(SoOutput* out, int value) const {
    const bool binary = out->isBinary();
    const SbName* exact;
    // A name for the whole value is preferred, which is also how a name for 0 gets written.
    if (findName(value, exact)) {
        out->write(exact->getString());
        if (binary) out->write("");
        return 0;
    }
    if (!binary) out->write('(');
    unsigned remaining = static_cast<unsigned>(value);
    // With A, B and C as 1, 2 and 4, the value 5 takes A, leaving 4, and then C, leaving 0. A bit
    // without a name, such as 8, stays in remaining and is returned. Names are tried in table
    // order, and one is used only if all its bits are still left.
    for (int i = 0; i < numEnums && remaining != 0; ++i) {
        unsigned bits = static_cast<unsigned>(values[i]);
        // A name without bits adds nothing to a combination.
        if (bits == 0 || (remaining & bits) != bits) continue;
        out->write(names[i].getString());
        remaining &= ~bits;
        if (remaining != 0 && !binary) out->write(" | ");
    }
    if (binary)
        out->write("");
    else
        out->write(')');
    return static_cast<int>(remaining);
}
