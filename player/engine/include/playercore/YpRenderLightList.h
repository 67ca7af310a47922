#pragma once
// The lights on during one frame of a render action, at most a fixed number
// at a time; later ones are dropped. While the list is active (a frame is
// being drawn) a light is switched on as it is added.

#include <playercore/YpRenderLight.h>

#include <vector>

class YpRenderLightList {
public:
    YpRenderLightList(YpRenderAction* owner, int capacity);
    ~YpRenderLightList();
    YpRenderLightList(const YpRenderLightList&) = delete;
    YpRenderLightList& operator=(const YpRenderLightList&) = delete;

    // A new light at the end (referenced by the list), or null when full.
    YpRenderLight* add(YpRenderLight::Kind kind, YpLight* node, const KqrMatrix& matrix);
    // Puts a light back (a snapshot restored): with its world values when
    // the list is active. False when full.
    bool addExisting(YpRenderLight* light);
    // Switches the light off and drops it, keeping the order of the others;
    // a light not in the list is ignored.
    void remove(YpRenderLight* light);
    // Last first, until the list is empty.
    void removeAll();
    // Every light on with its world values, in list order (frame start).
    void enableAll();

    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }
    int getCount() const { return int(lights_.size()); }
    int getCapacity() const { return capacity_; }
    YpRenderLight* get(int i) const { return lights_[size_t(i)]; }

private:
    YpRenderAction* owner_;
    int capacity_;
    std::vector<YpRenderLight*> lights_;  // referenced
    bool active_ = false;
};
