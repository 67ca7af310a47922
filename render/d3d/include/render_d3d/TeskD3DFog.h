#pragma once
// The fog (render object type 13) of the Direct3D back-end: type, colour and
// visibility range; the view turns it into Direct3D fog states at each
// frame's start (table fog) or fogs the vertices itself (vertex fog).

#include <renderutil/TeskFog.h>

class TeskD3DFog : public TeskFog {
public:
    TeskD3DFog() = default;
    // 0 linear or 1 exponential; another value is refused.
    void setType(int32_t type) override;
    // Values not above 0 become 0 (no fog).
    void setVisibilityRange(float range) override;
    void setColor(const float rgb[3]) override;
    // Pending in the view until its next frame.
    void attach(TeskView* view) override;
    void detach(TeskView* view) override;
    // The frame's start and end, as the view calls them.
    void apply() override { updateActive(); }
    void disable() override { takeActive(); }

    // active = visibility range > 0.
    void updateActive() { active_ = range_ > 0; }
    // Answers active and clears it.
    bool takeActive();
    int32_t getType() const { return type_; }
    float getVisibilityRange() const { return range_; }
    const float* getColor() const { return color_; }
    bool isChanged() const { return changed_; }
    bool isActive() const { return active_; }

private:
    int32_t type_ = TESK_FOG_LINEAR;
    float range_ = 0;
    float color_[3] = {1, 1, 1};
    bool changed_ = true;
    bool active_ = false;
};
