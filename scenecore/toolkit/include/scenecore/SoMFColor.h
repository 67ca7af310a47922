/*
 * Colours come in as vectors, separate components or float arrays, in RGB or HSV. The inline RGB
 * forms build an SbColor and pass it to the setter for that type, so storing happens in one place.
 */
#pragma once
// List field of RGB colours.

#include <scenecore/SbColor.h>
#include <scenecore/SoSubField.h>

class SoMFColor : public SoMField {
    SO_MFIELD_HEADER(SoMFColor, SbColor, const SbColor&)

public:
    void setValues(int start, int numValues, const float rgb[][3]);
    void setHSVValues(int start, int numValues, const float hsv[][3]);
    // The SbColor argument matches the macro's overload exactly, so this does not call itself.
    void setValue(const SbVec3f& vec) { setValue(SbColor(vec)); }
    void setValue(float r, float g, float b) { setValue(SbColor(r, g, b)); }
    // C++ does not enforce the 3: rgb must point to at least three floats.
    void setValue(const float rgb[3]) { setValue(SbColor(rgb)); }
    void set1Value(int index, const SbVec3f& vec) { set1Value(index, SbColor(vec)); }
    void set1Value(int index, float r, float g, float b) { set1Value(index, SbColor(r, g, b)); }
    void set1Value(int index, const float rgb[3]) { set1Value(index, SbColor(rgb)); }
    void setHSVValue(float h, float s, float v);
    void setHSVValue(const float hsv[3]) { setHSVValue(hsv[0], hsv[1], hsv[2]); }
    void set1HSVValue(int index, float h, float s, float v);
    void set1HSVValue(int index, const float hsv[3]) {
        set1HSVValue(index, hsv[0], hsv[1], hsv[2]);
    }

protected:
    SbBool readBinaryValues(SoInput* in, int numToRead) override;
    void writeBinaryValues(SoOutput* out) const override;
};
