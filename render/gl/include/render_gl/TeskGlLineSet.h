#pragma once
// The line set (render object type 14) of the OpenGL back-end: the shared
// line set drawn as line strips, in its own colours or, without colours, in
// the material's unlit emissive colour.

#include <renderutil/TeskLineSet.h>

class TeskGlLineSet : public TeskLineSet {
public:
    TeskGlLineSet() = default;
    // Nothing when the material is not drawn or the set does not prepare.
    bool draw(TeskView* view) override;
};
