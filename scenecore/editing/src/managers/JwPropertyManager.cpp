#include <scenecore/JwManagerManager.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwPropertyManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelection.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvElevationGrid.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvSFNode.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvText.h>
#include <scenecore/ZvVertexShape.h>

#include <algorithm>

namespace {

struct JwPropShapeSearch {
    std::vector<SoType> filter;
    ZvShape* found = nullptr;
};

ZvDB::TraverseResponse jwPropShapeCB(void* data, const ZvNode* node) {
    auto* search = static_cast<JwPropShapeSearch*>(data);
    if (!node->isOfType(ZvShape::getClassTypeId())) return ZvDB::TRAVERSE_CONTINUE;
    auto* shape = const_cast<ZvShape*>(static_cast<const ZvShape*>(node));
    if (!search->filter.empty()) {
        const auto* geometryField = static_cast<const ZvSFNode*>(shape->getField("geometry"));
        SoNode* geometry = geometryField != nullptr ? geometryField->getRealValue() : nullptr;
        const bool fits = geometry != nullptr &&
                          std::any_of(search->filter.begin(), search->filter.end(),
                                      [geometry](SoType type) { return geometry->isOfType(type); });
        if (!fits) return ZvDB::TRAVERSE_PRUNE;
    }
    search->found = shape;
    return ZvDB::TRAVERSE_ABORT;
}

// The node-valued field of the node, when it has one by that name.
ZvSFNode* jwPropNodeField(SoNode* node, const char* name) {
    SoField* field = node != nullptr ? node->getField(name) : nullptr;
    return field != nullptr && field->isOfType(ZvSFNode::getClassTypeId())
               ? static_cast<ZvSFNode*>(field)
               : nullptr;
}

}  // namespace

JwPropertyManager::JwPropertyManager() {
    for (int type = 0; type < kNumTypes; ++type) {
        auto* info = new JwPropMgrInfo;
        info->manager = this;
        info->type = static_cast<PropertyType>(type);
        infos.push_back(info);
    }
}

JwPropertyManager::~JwPropertyManager() { release(); }

JwPropertyManager::JwPropMgrInfo* JwPropertyManager::getInfo(PropertyType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(infos.size()) ? infos[size_t(index)] : nullptr;
}

void JwPropertyManager::callListeners(const JwPropMgrInfo& info) {
    SoNode* watched = info.watchedField != nullptr ? info.watchedField->getRealValue() : nullptr;
    const std::vector<Callback> listeners = info.callbacks;
    for (const Callback& cb : listeners) cb.function(cb.userData, watched);
}

void JwPropertyManager::detach(JwPropMgrInfo* info) {
    if (info->fieldSensor != nullptr) info->fieldSensor->detach();
    if (info->parentSensor != nullptr) info->parentSensor->detach();
    info->shape = nullptr;
    info->watchedField = nullptr;
    info->parentField = nullptr;
}

void JwPropertyManager::attach(JwPropMgrInfo* info) {
    detach(info);
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    JwSelection* master = scene != nullptr ? scene->getMasterSelection() : nullptr;
    JwObject* object = master != nullptr ? master->getObject() : nullptr;
    ZvNode* node = object != nullptr ? object->getNode() : nullptr;
    if (node != nullptr) {
        JwPropShapeSearch search;
        switch (info->type) {
            case COLOR:
                search.filter = {ZvVertexShape::getClassTypeId(),
                                 ZvElevationGrid::getClassTypeId()};
                break;
            case COORDINATE: search.filter = {ZvVertexShape::getClassTypeId()}; break;
            case FONT_STYLE: search.filter = {ZvText::getClassTypeId()}; break;
            case NORMAL:
            case TEXTURE_COORDINATE:
                search.filter = {ZvIndexedFaceSet::getClassTypeId(),
                                 ZvElevationGrid::getClassTypeId()};
                break;
            default: break;
        }
        ZvDB::traverseGraph(node, jwPropShapeCB, &search);
        if (ZvShape* shape = search.found) {
            ZvSFNode* appearanceField = jwPropNodeField(shape, "appearance");
            SoNode* appearance =
                appearanceField != nullptr ? appearanceField->getRealValue() : nullptr;
            const ZvSFNode* geometryField = jwPropNodeField(shape, "geometry");
            SoNode* geometry = geometryField != nullptr ? geometryField->getRealValue() : nullptr;
            static const char* const kWatchedNames[kNumTypes] = {
                "appearance", "color",   "coord",    "fontStyle",       "material",
                "normal",     "texture", "texCoord", "textureTransform"};
            const int type = static_cast<int>(info->type);
            const char* name = type >= 0 && type < kNumTypes ? kWatchedNames[type] : nullptr;
            switch (info->type) {
                case APPEARANCE: info->watchedField = appearanceField; break;
                case MATERIAL:
                case TEXTURE:
                case TEXTURE_TRANSFORM:
                    info->watchedField = jwPropNodeField(appearance, name);
                    info->parentField = appearanceField;
                    break;
                default: info->watchedField = jwPropNodeField(geometry, name); break;
            }
            info->shape = shape;
            if (info->watchedField != nullptr) {
                if (info->fieldSensor == nullptr) {
                    info->fieldSensor = new SoFieldSensor(fieldChangedCB, info);
                    info->fieldSensor->setPriority(0);
                }
                info->fieldSensor->attach(info->watchedField);
            }
            if (info->parentField != nullptr) {
                if (info->parentSensor == nullptr) {
                    info->parentSensor = new SoFieldSensor(parentChangedCB, info);
                    info->parentSensor->setPriority(0);
                }
                info->parentSensor->attach(info->parentField);
            }
        }
    }
    callListeners(*info);
}

void JwPropertyManager::fieldChangedCB(void* info, SoSensor*) {
    callListeners(*static_cast<JwPropMgrInfo*>(info));
}

// The shape got another appearance node: watch the new one's field.
void JwPropertyManager::parentChangedCB(void* info, SoSensor*) {
    auto* record = static_cast<JwPropMgrInfo*>(info);
    record->manager->attach(record);
}

void JwPropertyManager::addChangeCallback(PropertyType type, ChangeCB* callback, void* userData) {
    JwPropMgrInfo* info = getInfo(type);
    if (info == nullptr || callback == nullptr) return;
    if (info->callbacks.empty()) attach(info);
    info->callbacks.push_back({callback, userData});
    callback(userData,
             info->watchedField != nullptr ? info->watchedField->getRealValue() : nullptr);
}

void JwPropertyManager::removeChangeCallback(PropertyType type, ChangeCB* callback,
                                             void* userData) {
    JwPropMgrInfo* info = getInfo(type);
    if (info == nullptr) return;
    auto it = std::find_if(info->callbacks.begin(), info->callbacks.end(), [&](const Callback& cb) {
        return cb.function == callback && cb.userData == userData;
    });
    if (it != info->callbacks.end()) info->callbacks.erase(it);
    if (info->callbacks.empty()) detach(info);
}

void JwPropertyManager::update() {
    for (JwPropMgrInfo* info : infos)
        if (!info->callbacks.empty()) attach(info);
}

void JwPropertyManager::release() {
    for (JwPropMgrInfo* info : infos) {
        delete info->fieldSensor;
        delete info->parentSensor;
        delete info;
    }
    infos.clear();
}
