#pragma once
// The face set (render object type 7) of the OpenGL back-end: the shared
// face set with its drawing. A set is drawn as independent triangles through
// the routine its bindings and the render state in force choose: one vertex
// at a time, or as vertex arrays when every attribute is indexed like the
// coordinates; with two-pass texturing, once per pass.

#include <renderutil/TeskFaceSet.h>

class TeskGlView;

class TeskGlFaceSet : public TeskFaceSet {
public:
    TeskGlFaceSet() = default;

    // Nothing when the view's current material is not drawn.
    bool draw(TeskView* view) override;
    // One pass: pass 0 the ordinary one, a later pass draws its colours
    // black (the highlights added over them carry the light).
    void drawPass(TeskGlView* view, int32_t pass);

    // The routine the last drawPass ran (0 to 127) and its list stride.
    int32_t getLastRoutine() const { return lastRoutine_; }

private:
    void drawImmediate(uint32_t index, int stride, float alpha);
    void drawArrays(uint32_t index);

    int stride_ = 4;
    int32_t lastRoutine_ = -1;
};
