#include <render_gl/TeskGlFog.h>

#include <render_gl/TeskGlWarnings.h>

#include <renderutil/TeskView.h>

#include <platformgl/Gl.h>

#include <cstring>

void TeskGlFog::setType(int32_t type) {
    if (type != TESK_FOG_LINEAR && type != TESK_FOG_EXPONENTIAL) {
        teskGlWarning("Bad fog type set");
        return;
    }
    type_ = type;
    changed_ = true;
}

void TeskGlFog::setVisibilityRange(float range) {
    range_ = range > 0 ? range : 0;
    changed_ = true;
}

void TeskGlFog::setColor(const float rgb[3]) {
    std::memcpy(color_, rgb, sizeof color_);
    changed_ = true;
}

// The on flag says only whether GL_FOG is enabled by this fog: attaching
// must not claim it (the fog would then be skipped at the next frame), and
// detaching must not drop it (the frame's end could then not switch it off).
void TeskGlFog::attach(TeskView* view) {
    if (!view) return;
    view->setFog(this);
    changed_ = true;
}

void TeskGlFog::detach(TeskView* view) {
    if (view) view->setFog(nullptr);
}

void TeskGlFog::apply() {
    if (!(range_ > 0)) {
        disable();
        return;
    }
    if (on_ && !changed_) return;
    gl::Enable(GL_FOG);
    on_ = true;
    changed_ = false;
    const float color[4] = {color_[0], color_[1], color_[2], 1};
    gl::Fogfv(GL_FOG_COLOR, color);
    if (type_ == TESK_FOG_LINEAR) {
        gl::Fogi(GL_FOG_MODE, GL_LINEAR);
        gl::Fogf(GL_FOG_START, 0);
        gl::Fogf(GL_FOG_END, range_);
    } else {
        gl::Fogi(GL_FOG_MODE, GL_EXP);
        gl::Fogf(GL_FOG_DENSITY, 4 / range_);
    }
}

void TeskGlFog::disable() {
    if (!on_) return;
    gl::Disable(GL_FOG);
    on_ = false;
}
