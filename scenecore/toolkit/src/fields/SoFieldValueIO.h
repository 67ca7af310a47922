/*
 * Reads and writes the individual value kinds for the field classes, so that a single-value and a
 * list field share one syntax. Most of the readers and writers go through readFloats and
 * writeFloats, which deal with the difference between text and binary. Readers return FALSE on
 * failure and store a result only once all its parts have been read.
 */
#pragma once
// Value syntax shared by the single-value and list field of each kind.

#include <scenecore/SbColor.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbName.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbString.h>
#include <scenecore/SbTime.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbVec4f.h>
#include <scenecore/SoError.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>

namespace SoFieldValueIO {

// Stops at the first number that fails, with the earlier ones already stored, so callers read into
// a local array first.
inline SbBool readFloats(SoInput* in, float* values, int count) {
    for (int i = 0; i < count; ++i)
        if (!in->read(values[i])) return FALSE;
    return TRUE;
}

// The blank goes before every number but the first, so nothing trails the last one. Binary output
// gets no separators.
inline void writeFloats(SoOutput* out, const float* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !out->isBinary()) out->write(' ');
        out->write(values[i]);
    }
}

template <class Vec, int N>
SbBool readVec(SoInput* in, Vec& v) {
    // N must match the number of floats the vector type takes in setValue.
    float f[N];
    if (!readFloats(in, f, N)) return FALSE;
    v.setValue(f);
    return TRUE;
}

template <class Vec, int N>
void writeVec(SoOutput* out, const Vec& v) {
    writeFloats(out, v.getValue(), N);
}

// The words TRUE and FALSE; anything else is reported for className.
inline SbBool readBoolWord(SoInput* in, SbBool& value, const char* className) {
    SbName word;
    if (!in->read(word, TRUE)) return FALSE;
    if (word != "TRUE" && word != "FALSE") {
        SoReadError::post(in, "Unknown value (\"%s\") for %s (must be TRUE or FALSE)",
                          word.getString(), className);
        return FALSE;
    }
    value = word == "TRUE";
    return TRUE;
}

// The number is range-checked before it is stored, so value never becomes anything but 0 or 1.
inline SbBool checkBoolNumber(SoInput* in, int32_t i, SbBool& value, const char* className) {
    if (i != 0 && i != 1) {
        SoReadError::post(in, "Illegal value for %s: %d (must be 0 or 1)", className, i);
        return FALSE;
    }
    value = i;
    return TRUE;
}

// SFBool: the words, or 0 and 1 in binary.
inline SbBool readSingleBool(SoInput* in, SbBool& value) {
    if (!in->isBinary()) return readBoolWord(in, value, "SoSFBool");
    int32_t i;
    return in->read(i) && checkBoolNumber(in, i, value, "SoSFBool");
}

// MFBool: an integer 0 or 1 first, then the words.
inline SbBool readListBool(SoInput* in, SbBool& value) {
    int32_t i;
    // The number is tried first, so this relies on a failed integer read leaving the word in the
    // input. Binary input has no words, and a failure there is final.
    if (in->read(i)) return checkBoolNumber(in, i, value, "SoMFBool");
    return !in->isBinary() && readBoolWord(in, value, "SoMFBool");
}

inline void writeBool(SoOutput* out, SbBool value) {
    if (out->isBinary())
        out->write(static_cast<int32_t>(value ? 1 : 0));
    else
        out->write(value ? "TRUE" : "FALSE");
}

inline void writeTime(SoOutput* out, const SbTime& t) { out->write(t.getValue()); }

// Four numbers, the axis and then the angle: "0 0 1 1.57" turns by 1.57 radians about z.
inline SbBool readRotation(SoInput* in, SbRotation& r) {
    float f[4];
    if (!readFloats(in, f, 4)) return FALSE;
    r.setValue(SbVec3f(f[0], f[1], f[2]), f[3]);
    return TRUE;
}

inline void writeRotation(SoOutput* out, const SbRotation& r) {
    SbVec3f axis;
    float angle;
    r.getValue(axis, angle);
    writeFloats(out, axis.getValue(), 3);
    // In text a wider gap sets the angle apart from the axis. The reader takes the four numbers in
    // a row, so it makes no difference there.
    if (!out->isBinary()) out->write("  ");
    out->write(angle);
}

// The normal comes first and then the distance from the origin, the order in which writePlane puts
// them out.
inline SbBool readPlane(SoInput* in, SbPlane& p) {
    float f[4];
    if (!readFloats(in, f, 4)) return FALSE;
    p = SbPlane(SbVec3f(f[0], f[1], f[2]), f[3]);
    return TRUE;
}

inline void writePlane(SoOutput* out, const SbPlane& p) {
    writeFloats(out, p.getNormal().getValue(), 3);
    if (!out->isBinary()) out->write("  ");
    out->write(p.getDistanceFromOrigin());
}

// The numbers come row by row, so f[4] is the first element of the second row.
inline SbBool readMatrix(SoInput* in, SbMatrix& m) {
    float f[16];
    if (!readFloats(in, f, 16)) return FALSE;
    m = SbMatrix(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12],
                 f[13], f[14], f[15]);
    return TRUE;
}

// Rows two to four on lines of their own, two levels deeper.
inline void writeMatrix(SoOutput* out, const SbMatrix& m) {
    for (int row = 0; row < 4; ++row) {
        // The deeper indent is taken back at once, so the output's level is unchanged after each
        // row.
        if (row > 0 && !out->isBinary()) {
            out->write('\n');
            out->incrementIndent(2);
            out->indent();
            out->decrementIndent(2);
        }
        writeFloats(out, m[row], 4);
    }
}

}  // namespace SoFieldValueIO
