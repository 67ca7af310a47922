#include <scenecore/JwPropertyManager.h>

#include <algorithm>

JwPropertyManager::JwPropertyManager() {
    for (int type = 0; type < kNumTypes; ++type)
        infos.push_back(new JwPropMgrInfo{static_cast<PropertyType>(type), {}, nullptr});
}

JwPropertyManager::~JwPropertyManager() { release(); }

JwPropertyManager::JwPropMgrInfo* JwPropertyManager::getInfo(PropertyType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(infos.size()) ? infos[size_t(index)] : nullptr;
}

void JwPropertyManager::callListeners(const JwPropMgrInfo& info) {
    const std::vector<Callback> listeners = info.callbacks;
    for (const Callback& cb : listeners) cb.function(cb.userData, info.watched);
}

// The watched node belongs to the shape under the master selection; with no
// selection there is none.
void JwPropertyManager::attach(JwPropMgrInfo* info) {
    info->watched = nullptr;
    callListeners(*info);
}

void JwPropertyManager::addChangeCallback(PropertyType type, ChangeCB* callback, void* userData) {
    JwPropMgrInfo* info = getInfo(type);
    if (info == nullptr || callback == nullptr) return;
    info->callbacks.push_back({callback, userData});
    callback(userData, info->watched);
}

void JwPropertyManager::removeChangeCallback(PropertyType type, ChangeCB* callback,
                                             void* userData) {
    JwPropMgrInfo* info = getInfo(type);
    if (info == nullptr) return;
    auto it = std::find_if(info->callbacks.begin(), info->callbacks.end(), [&](const Callback& cb) {
        return cb.function == callback && cb.userData == userData;
    });
    if (it != info->callbacks.end()) info->callbacks.erase(it);
    if (info->callbacks.empty()) info->watched = nullptr;
}

void JwPropertyManager::update() {
    for (JwPropMgrInfo* info : infos)
        if (!info->callbacks.empty()) attach(info);
}

void JwPropertyManager::release() {
    for (JwPropMgrInfo* info : infos) delete info;
    infos.clear();
}
