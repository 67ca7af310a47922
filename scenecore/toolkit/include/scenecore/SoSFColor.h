/*
 * Stores an RGB colour; every RGB overload builds an SbColor and passes it to the one setter that
 * takes that type.
 */
#pragma once
// Field holding one RGB colour.

#include <scenecore/SbColor.h>
#include <scenecore/SoSubField.h>

class SoSFColor : public SoSField {
    SO_SFIELD_HEADER(SoSFColor, SbColor, const SbColor&)

public:
    void setValue(const SbVec3f& vec) { setValue(SbColor(vec)); }
    void setValue(const float rgb[3]) { setValue(SbColor(rgb)); }
    void setValue(float r, float g, float b) { setValue(SbColor(r, g, b)); }
    void setHSVValue(float h, float s, float v);
    // The size in brackets is not enforced: the caller must supply three readable floats.
    void setHSVValue(const float hsv[3]) { setHSVValue(hsv[0], hsv[1], hsv[2]); }
};
