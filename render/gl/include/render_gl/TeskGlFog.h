#pragma once
// The fog (render object type 13) of the OpenGL back-end: linear or
// exponential OpenGL fog over the scene's visibility range, switched on at
// each frame's start while it is the view's fog and off at the frame's end.

#include <renderutil/TeskFog.h>

class TeskGlFog : public TeskFog {
public:
    TeskGlFog() = default;

    void setType(int32_t type) override;
    void setVisibilityRange(float range) override;
    void setColor(const float rgb[3]) override;
    void attach(TeskView* view) override;
    void detach(TeskView* view) override;
    void apply() override;
    void disable() override;

    bool isOn() const { return on_; }

private:
    bool on_ = false;  // GL_FOG is enabled by this fog
    bool changed_ = true;
    int32_t type_ = TESK_FOG_LINEAR;
    float range_ = 0;
    float color_[3] = {1, 1, 1};
};
