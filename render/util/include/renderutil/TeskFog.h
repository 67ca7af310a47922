#pragma once
// The fog both back-ends implement (render object type 13): a linear or
// exponential fog over a visibility range. It takes effect through the
// view's pending fog at the next frame.

#include <renderutil/TeskObject.h>

class TeskView;

constexpr int32_t TESK_FOG_LINEAR = 0;
constexpr int32_t TESK_FOG_EXPONENTIAL = 1;

class TeskFog : public TeskObject {
public:
    // TESK_FOG_*; another value is ignored.
    virtual void setType(int32_t type) = 0;
    // 0 (or a value not above 0) means no fog.
    virtual void setVisibilityRange(float range) = 0;
    virtual void setColor(const float rgb[3]) = 0;
    // Makes this the view's fog from its next frame on.
    virtual void attach(TeskView* view) = 0;
    virtual void detach(TeskView* view) = 0;
    // Switches the fog on in the device (the view's frame start).
    virtual void apply() = 0;
    // Switches it off (the view's frame end).
    virtual void disable() = 0;

protected:
    TeskFog() : TeskObject(TESK_FOG) {}
};
