#pragma once
// The background (render object type 19) of the OpenGL back-end: the frame's
// clear colour and the face sets of the scene's sky and ground, drawn at the
// start of each frame with their own matrix and depth range and without
// depth testing, so that everything else lies in front of them.

#include <renderutil/TeskBackground.h>

#include <portcontainer/KqrArrayBase.h>

class TeskGlBackground : public TeskBackground {
public:
    TeskGlBackground();
    ~TeskGlBackground() override;

    void reset(float nearDistance, float farDistance) override;
    void setColor(const float rgb[3]) override;
    void setMatrix(const float m[16]) override;
    void setMatrix43(const float m[12]) override;
    void addFaceSet(TeskFaceSet* faceSet, TeskMaterial* material) override;
    void draw(TeskView* view) override;

    int getEntryCount() const { return entries_.getCount(); }

private:
    struct Entry {
        TeskFaceSet* faceSet;
        TeskMaterial* material;
    };
    void releaseEntries();
    void drawEntries(class TeskGlView* view);

    bool colorChanged_ = false;
    bool anyTextured_ = false;
    float near_ = 0.5f, far_ = 2.0f;
    float color_[3] = {0, 0, 0};
    float matrix_[16];
    KqrArray<Entry> entries_;
};
