/*
 * Keeps the lights of a frame and the transparent shapes held back for its end. A light record
 * ties a light node to a back-end light and to the matrix it was met under; the light list
 * switches such records on and off in the view as they come and go. A transparent entry takes its
 * own references to the lights then in the list, so they can be listed again after their group has
 * ended. Each reference taken on adding is given back on removal or clearing.
 */
#include <playercore/YpRenderLight.h>
#include <playercore/YpRenderLightList.h>
#include <playercore/YpTransparentList.h>

#include <playercore/YpDirectionalLight.h>
#include <playercore/YpLight.h>
#include <playercore/YpNode.h>
#include <playercore/YpPointLight.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpSpotLight.h>

#include <renderutil/TeskFactory.h>
#include <renderutil/TeskLight.h>

#include <algorithm>

// ---- YpRenderLight

YpRenderLight::YpRenderLight(Kind kind, YpLight* node, YpRenderAction* owner,
                             const KqrMatrix& matrix)
    : kind_(kind), node_(node), owner_(owner), matrix_(matrix) {
    if (node_) node_->ref();
    TeskFactory* factory = owner_ ? owner_->getFactory() : nullptr;
    object_ = factory ? static_cast<TeskLight*>(factory->create(TESK_LIGHT)) : nullptr;
    // The kind is passed on unchanged, so the values of the enum must be the ones the back end
    // knows.
    if (object_) object_->setType(kind_);
}

YpRenderLight::~YpRenderLight() {
    if (object_) object_->release();
    if (node_) node_->unref();
}

void YpRenderLight::computeWorldValues() {
    // Done once for each record, so a node that moves later needs a new one. The casts below rely
    // on kind_ matching the node's class.
    if (worldComputed_ || !node_) return;
    worldComputed_ = true;
    const float* location = nullptr;
    const float* direction = nullptr;
    if (kind_ == kDirectional) {
        direction = static_cast<YpDirectionalLight*>(node_)->getDirection();
    } else {
        location = static_cast<YpLocalLight*>(node_)->getLocation();
        if (kind_ == kSpot) direction = static_cast<YpSpotLight*>(node_)->getDirection();
    }
    if (location) matrix_.multVecMatrix(KqrVec3f(location), worldLocation_);
    if (direction) matrix_.multDirMatrix(KqrVec3f(direction), worldDirection_);
}

void YpRenderLight::enable(bool useWorldValues) {
    TeskView* view = owner_ ? owner_->getView() : nullptr;
    if (!object_ || !node_ || !view) return;
    // With world values the view must hold the bottom matrix; with the node's own values, the
    // matrix of its group. Colour and the other settings are read from the node each time.
    if (useWorldValues) computeWorldValues();
    object_->setColor(node_->getColor());
    object_->setIntensity(node_->getIntensity());
    object_->setAmbientIntensity(node_->getAmbientIntensity());
    auto direction = [&](const float* own) {
        object_->setDirection(useWorldValues ? worldDirection_.getValue() : own);
    };
    if (kind_ == kDirectional) {
        direction(static_cast<YpDirectionalLight*>(node_)->getDirection());
    } else {
        auto* local = static_cast<YpLocalLight*>(node_);
        if (kind_ == kSpot) direction(static_cast<YpSpotLight*>(node_)->getDirection());
        object_->setLocation(useWorldValues ? worldLocation_.getValue() : local->getLocation());
        if (kind_ == kSpot) {
            auto* spot = static_cast<YpSpotLight*>(node_);
            object_->setBeamWidth(spot->getBeamWidth());
            object_->setCutOffAngle(spot->getCutOffAngle());
        }
        object_->setAttenuation(local->getAttenuation());
        object_->setRadius(local->getRadius());
    }
    object_->switchOn(view);
}

void YpRenderLight::switchOff() {
    TeskView* view = owner_ ? owner_->getView() : nullptr;
    if (object_ && view) object_->switchOff(view);
}

// ---- YpRenderLightList

YpRenderLightList::YpRenderLightList(YpRenderAction* owner, int capacity)
    : owner_(owner), capacity_(capacity) {}

YpRenderLightList::~YpRenderLightList() { removeAll(); }

YpRenderLight* YpRenderLightList::add(YpRenderLight::Kind kind, YpLight* node,
                                      const KqrMatrix& matrix) {
    if (getCount() >= capacity_) return nullptr;
    auto* light = new YpRenderLight(kind, node, owner_, matrix);
    // This is the list's reference; the pointer returned carries none of its own, so a caller that
    // keeps it beyond removal must ref it.
    light->ref();
    lights_.push_back(light);
    // Point and spot lights are placed in the world at once; a directional
    // light follows the matrix in the view while its group draws.
    if (kind != YpRenderLight::kDirectional) light->computeWorldValues();
    if (active_) light->enable(kind != YpRenderLight::kDirectional);
    return light;
}

bool YpRenderLightList::addExisting(YpRenderLight* light) {
    if (!light || getCount() >= capacity_) return false;
    light->ref();
    lights_.push_back(light);
    if (active_) light->enable(true);
    return true;
}

void YpRenderLightList::remove(YpRenderLight* light) {
    auto it = std::find(lights_.begin(), lights_.end(), light);
    if (it == lights_.end()) return;
    lights_.erase(it);
    // Switched off before unref, which may destroy the record. A light not in the list has already
    // returned above without being touched.
    light->switchOff();
    light->unref();
}

void YpRenderLightList::removeAll() {
    while (!lights_.empty()) remove(lights_.back());
}

void YpRenderLightList::enableAll() {
    for (YpRenderLight* light : lights_) light->enable(true);
}

// ---- YpTransparentList

YpTransparentList::~YpTransparentList() { clear(); }

int YpTransparentList::append(YpNode* shape, const KqrMatrix& matrix, float distance,
                              const YpRenderLightList& lights) {
    // Slots are reused: after 40 shapes in one frame and 10 in the next there are still 40 slots,
    // and count_ alone tells how many are in use.
    if (size_t(count_) >= entries_.size()) entries_.emplace_back();
    YpTransparentEntry& entry = entries_[size_t(count_++)];
    shape->ref();
    entry.shape = shape;
    entry.matrix = matrix;
    entry.distance = distance;
    entry.lights.clear();
    for (int i = 0; i < lights.getCount(); ++i) {
        YpRenderLight* light = lights.get(i);
        light->ref();
        entry.lights.push_back(light);
    }
    return int(entry.lights.size());
}

void YpTransparentList::clear() {
    for (int i = 0; i < count_; ++i) {
        YpTransparentEntry& entry = entries_[size_t(i)];
        for (YpRenderLight* light : entry.lights) light->unref();
        entry.lights.clear();  // keeps its storage
        if (entry.shape) entry.shape->unref();
        // The slot is emptied so that it holds no stale pointer until append fills it again.
        entry.shape = nullptr;
    }
    count_ = 0;
}
