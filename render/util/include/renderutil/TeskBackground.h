#pragma once
// The background both back-ends implement (render object type 19): a clear
// colour and face sets (the sky and ground of the scene's Background) drawn
// behind everything at the start of each frame, each with its material.

#include <renderutil/TeskObject.h>

class TeskView;
class TeskFaceSet;
class TeskMaterial;

class TeskBackground : public TeskObject {
public:
    // Drops every entry; a depth range with near < far replaces the current one.
    virtual void reset(float nearDistance, float farDistance) = 0;
    virtual void setColor(const float rgb[3]) = 0;
    // The background's own model-view matrix, 16 floats row by row.
    virtual void setMatrix(const float m[16]) = 0;
    // Short form: translation x, y, z, then the three rows of the 3×3 part.
    virtual void setMatrix43(const float m[12]) = 0;
    // Both referenced; the material may be null (the view's default).
    virtual void addFaceSet(TeskFaceSet* faceSet, TeskMaterial* material) = 0;
    // Clears and draws the entries; called by the view's frame start.
    virtual void draw(TeskView* view) = 0;

protected:
    TeskBackground() : TeskObject(TESK_BACKGROUND) {}
};
