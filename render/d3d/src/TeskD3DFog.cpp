/*
 * Keeps the fog settings, marking them changed at each accepted set, and hands itself to a view in
 * attach or withdraws in detach.
 */
#include <render_d3d/TeskD3DFog.h>

#include <render_d3d/TeskD3DLog.h>

#include <renderutil/TeskView.h>

void TeskD3DFog::setType(int32_t type) {
    if (type != TESK_FOG_LINEAR && type != TESK_FOG_EXPONENTIAL) {
        teskD3DWarn("Bad fog type set");
        return;
    }
    type_ = type;
    changed_ = true;
}

void TeskD3DFog::setVisibilityRange(float range) {
    // Written as a positive test so that NaN, like a negative range, becomes 0.
    range_ = range > 0 ? range : 0;
    changed_ = true;
}

void TeskD3DFog::setColor(const float rgb[3]) {
    if (!rgb) return;
    for (int i = 0; i < 3; ++i) color_[i] = rgb[i];
    changed_ = true;
}

void TeskD3DFog::attach(TeskView* view) {
    if (!view) return;
    view->setFog(this);
    changed_ = false;
    active_ = true;
}

void TeskD3DFog::detach(TeskView* view) {
    if (view) view->setFog(nullptr);
    active_ = false;
}

// Reads and clears the flag together, so one attach is reported at most once.
bool TeskD3DFog::takeActive() {
    bool was = active_;
    active_ = false;
    return was;
}
