#include <playercore/YpRenderAction.h>

#include <playercore/YpCamera.h>
#include <playercore/YpDirectionalLight.h>
#include <playercore/YpNode.h>
#include <playercore/YpPointLight.h>
#include <playercore/YpSpotLight.h>

#include <algorithm>

YpRenderAction::YpRenderAction() : camera_(std::make_unique<YpCamera>()), stack_(1) {
    camera_->setNearDistance(0.1f);
    camera_->setFarDistance(50.0f);
}

YpRenderAction::~YpRenderAction() = default;

void YpRenderAction::resetFrame() {
    top_ = 0;
    stack_[0] = Entry();
    planeMask_ = kAllPlanes;
}

void YpRenderAction::traverse(YpNode* root, uint32_t mask) {
    transformChanged_ = false;
    resetFrame();
    if (root) root->traverseFlagged(this, mask);
}

void YpRenderAction::push(const KqrMatrix& m) {
    // Entries are kept for reuse once made.
    if (size_t(top_ + 1) >= stack_.size()) stack_.emplace_back();
    Entry& next = stack_[size_t(top_ + 1)];
    next.matrix = m * stack_[size_t(top_)].matrix;
    next.inverseValid = false;
    ++top_;
}

void YpRenderAction::pushMatrix(const KqrMatrix& m) { push(m); }

void YpRenderAction::popMatrix() { popMatrixFast(); }

void YpRenderAction::pushMatrixTransform(const KqrMatrix& m) { push(m); }

void YpRenderAction::popMatrixFast() {
    if (top_ > 0) --top_;
}

const KqrMatrix& YpRenderAction::getMatrix() const { return stack_[size_t(top_)].matrix; }

const KqrMatrix& YpRenderAction::getInverseMatrix() {
    Entry& e = stack_[size_t(top_)];
    if (!e.inverseValid) {
        e.inverse = e.matrix.inverse();
        e.inverseValid = true;
    }
    return e.inverse;
}

int YpRenderAction::cullBox(const YpBox3f& box, int maskIn, int* maskOut) {
    if (maskOut) *maskOut = maskIn;
    if (maskIn == 0) return 0;
    if (box.isEmpty()) return 1;
    camera_->updateMatrices();
    const KqrMatrix toClip = getMatrix() * camera_->getViewMatrix();
    // Corners in homogeneous clip space: inside a plane pair of axis a
    // means -w <= c[a] <= w, which stays linear whatever w's sign.
    float clip[8][4];
    for (int c = 0; c < 8; ++c) {
        const float p[3] = {c & 1 ? box.max[0] : box.min[0], c & 2 ? box.max[1] : box.min[1],
                            c & 4 ? box.max[2] : box.min[2]};
        for (int j = 0; j < 4; ++j)
            clip[c][j] =
                p[0] * toClip[0][j] + p[1] * toClip[1][j] + p[2] * toClip[2][j] + toClip[3][j];
    }
    int out = maskIn;
    for (int axis = 0; axis < 3; ++axis) {
        if (!(maskIn & (1 << axis))) continue;
        int below = 0, above = 0;
        for (const auto& v : clip) {
            if (v[axis] < -v[3]) ++below;
            if (v[axis] > v[3]) ++above;
        }
        if (below == 8 || above == 8) return 1;
        if (below == 0 && above == 0) out &= ~(1 << axis);
    }
    if (maskOut) *maskOut = out;
    return 0;
}

YpRenderLight* YpRenderAction::addLight(YpRenderLight::Kind kind, YpLight* light) {
    if (int(lights_.size()) >= kMaxLights) return nullptr;
    lights_.push_back(std::make_unique<YpRenderLight>(YpRenderLight{kind, light, getMatrix()}));
    return lights_.back().get();
}

YpRenderLight* YpRenderAction::addDirectionalLight(YpDirectionalLight* light) {
    return addLight(YpRenderLight::kDirectional, light);
}

YpRenderLight* YpRenderAction::addPointLight(YpPointLight* light) {
    return addLight(YpRenderLight::kPoint, light);
}

YpRenderLight* YpRenderAction::addSpotLight(YpSpotLight* light) {
    return addLight(YpRenderLight::kSpot, light);
}

void YpRenderAction::removeLight(YpRenderLight* light) {
    auto it = std::find_if(lights_.begin(), lights_.end(),
                           [light](const auto& l) { return l.get() == light; });
    if (it != lights_.end()) lights_.erase(it);
}

void YpRenderAction::removeAllLights() { lights_.clear(); }

void YpRenderAction::setFog(int kind, const float colour[3], float range) {
    if (kind == 0) {
        disableFog();
        return;
    }
    fogKind_ = kind;
    std::copy(colour, colour + 3, fogColour_);
    fogRange_ = range;
    fogEnabled_ = true;
}

void YpRenderAction::disableFog() { fogEnabled_ = false; }
