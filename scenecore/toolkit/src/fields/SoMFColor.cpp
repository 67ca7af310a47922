/*
 * Stores a list of colors as RGB and offers setters that take HSV and convert it on the way in.
 * Text goes value by value, while binary moves the whole array at once as plain floats.
 */
#include <scenecore/SoMFColor.h>

#include "SoFieldValueIO.h"

SO_MFIELD_SOURCE_MALLOC(SoMFColor, SbColor, const SbColor&)
SO_FIELD_INIT_CLASS(SoMFColor, SoMField)

SbBool SoMFColor::read1Value(SoInput* in, int index) {
    return SoFieldValueIO::readVec<SbColor, 3>(in, values[index]);
}

void SoMFColor::write1Value(SoOutput* out, int index) const {
    SoFieldValueIO::writeVec<SbColor, 3>(out, values[index]);
}

static_assert(sizeof(SbColor) == 3 * sizeof(float), "values are packed floats");

// Ten colors are read as 30 floats. The array must already have room for them, as none is made
// here.
SbBool SoMFColor::readBinaryValues(SoInput* in, int numToRead) {
    return in->readBinaryArray(reinterpret_cast<float*>(values), numToRead * 3);
}

void SoMFColor::writeBinaryValues(SoOutput* out) const {
    out->writeBinaryArray(reinterpret_cast<const float*>(values), num * 3);
}

// If no room can be made, nothing is changed or announced. Otherwise valueChanged() runs once
// after the loop, not for each color.
void SoMFColor::setValues(int start, int numValues, const float rgb[][3]) {
    if (!makeRoomFor(start, numValues)) return;
    for (int i = 0; i < numValues; ++i) values[start + i].setValue(rgb[i]);
    valueChanged();
}

void SoMFColor::setHSVValues(int start, int numValues, const float hsv[][3]) {
    if (!makeRoomFor(start, numValues)) return;
    for (int i = 0; i < numValues; ++i) values[start + i].setHSVValue(hsv[i]);
    valueChanged();
}

void SoMFColor::setHSVValue(float h, float s, float v) {
    SbColor color;
    color.setHSVValue(h, s, v);
    setValue(color);
}

// Converts first, then leaves growth and notification to set1Value().
void SoMFColor::set1HSVValue(int index, float h, float s, float v) {
    SbColor color;
    color.setHSVValue(h, s, v);
    set1Value(index, color);
}
