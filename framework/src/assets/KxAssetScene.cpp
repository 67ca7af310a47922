/*
 * Covers an asset's life inside the scene: shared sensors, saving and reloading, transforms and
 * bounds. write stamps nodes with names built from the asset's id, and reconnect uses those names
 * to find them again, renews the instance and rebuilds what was not saved. preWrite and postWrite
 * must bracket a save, since they empty the "xforms" field and refill it. Matrix and box queries
 * search for the asset's path from the document root, so they depend on the asset being in that
 * scene.
 */
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSearchAction.h>
#include <scenecore/ZvSwitch.h>
#include <scenecore/ZvTransform.h>

#include <cstdio>

// This table, the proto names and the node name formats are all indexed by SensorKind, so their
// entries must stay in the same order.
const char* const KxAsset::mygSensorImplFile[NUM_SENSORS] = {
    "superTouchSensorProto.wrl", "superSphereSensorProto.wrl", "superCylinderSensorProto.wrl",
    "superPlaneSensorProto.wrl"};
const char* const KxAsset::mygSensorProtoName[NUM_SENSORS] = {
    "SuperTouchSensor", "SuperSphereSensor", "SuperCylinderSensor", "SuperPlaneSensor"};

namespace {
constexpr const char* kSensorNameFormat[KxAsset::NUM_SENSORS] = {"ASSETTS%u", "ASSETSS%u",
                                                                 "ASSETCS%u", "ASSETPS%u"};

// Definitions loaded once per process; a kind whose file failed stays null
// and is tried again at the next insertion.
ZvProtoDef* sensorDefinitions[KxAsset::NUM_SENSORS] = {nullptr, nullptr, nullptr, nullptr};

ZvProtoDef* sensorDefinition(KxAsset::SensorKind kind) {
    if (sensorDefinitions[kind] == nullptr)
        sensorDefinitions[kind] = KxLoadProtoDef(QbString(KxAsset::mygSensorImplFile[kind]),
                                                 QbString(KxAsset::mygSensorProtoName[kind]));
    return sensorDefinitions[kind];
}

SbName assetNodeName(const char* format, uint32_t number) {
    char buffer[32];
    // The longest format used here, with a ten digit number, takes 22 characters including the
    // terminator, so the buffer does not cut names short.
    std::snprintf(buffer, sizeof buffer, format, number);
    return SbName(buffer);
}

template <class Node>
void holdNode(Node*& slot, Node* node) {
    if (node != nullptr) node->ref();
    if (slot != nullptr) slot->unref();
    slot = node;
}
}  // namespace

void KxAsset::releaseSensorDefinitions() {
    // Clearing the slot as well as releasing it lets a later insertSensor load the definition
    // again.
    for (ZvProtoDef*& definition : sensorDefinitions) {
        if (definition != nullptr) definition->unref();
        definition = nullptr;
    }
}

// Returns the count after the change, so a delta of 0 simply reads it. A missing or differently
// typed field also gives 0, which removeSensor takes to mean that no users are left.
long KxAsset::modifyNumTimesEnabled(SensorKind kind, long delta) {
    SoField* field = findSensorField(kind, "numTimesEnabled");
    if (field == nullptr || !field->isOfType(SoSFInt32::getClassTypeId())) return 0;
    auto* count = static_cast<SoSFInt32*>(field);
    const long value = static_cast<long>(count->getValue()) + delta;
    count->setValue(static_cast<int32_t>(value));
    return value;
}

// Sensors are shared by counting: the first call creates the node and later calls raise its count.
// Each successful call needs a matching removeSensor.
ZvProtoUse* KxAsset::insertSensor(SensorKind kind) {
    if (!isTangible() || kind < 0 || kind >= NUM_SENSORS) return nullptr;
    ZvProtoDef* definition = sensorDefinition(kind);
    if (sensors[kind] == nullptr) {
        if (definition == nullptr || scaleTransform == nullptr) return nullptr;
        holdNode(sensors[kind], new ZvProtoUse(definition));
        // The sensor goes in at index 0, ahead of the instance, under the scale transform.
        scaleTransform->insertChild(sensors[kind], 0);
    }
    modifyNumTimesEnabled(kind, 1);
    return sensors[kind];
}

void KxAsset::removeSensor(SensorKind kind) {
    if (!isTangible() || kind < 0 || kind >= NUM_SENSORS || sensors[kind] == nullptr) return;
    // With two users the count falls to 1 and the node stays; the next call brings it to 0 and the
    // node is taken out.
    if (modifyNumTimesEnabled(kind, -1) != 0) return;
    if (scaleTransform != nullptr) {
        // The asset's own reference keeps the sensor alive while it is looked up and removed from
        // the parent.
        const int index = scaleTransform->findChild(sensors[kind]);
        if (index >= 0) scaleTransform->removeChild(index);
    }
    holdNode(sensors[kind], static_cast<ZvProtoUse*>(nullptr));
}

SoField* KxAsset::findSensorField(SensorKind kind, const char* fieldName) const {
    if (kind < 0 || kind >= NUM_SENSORS || fieldName == nullptr) return nullptr;
    return findFieldByName(QbString(fieldName), sensors[kind]);
}

// The names carry the link between the text record and the scene. With id 12 the chain becomes
// ASSETX12, ASSETSX12 and ASSET12, and reconnect later looks for exactly these.
void KxAsset::write(QbString& out) {
    const uint32_t number = getId()->getIdNum();
    if (instance != nullptr) instance->setName(assetNodeName("ASSET%u", number));
    // A top group has no transform, so only its instance gets a name.
    if (transform != nullptr) {
        transform->setName(assetNodeName("ASSETX%u", number));
        if (scaleTransform != nullptr) scaleTransform->setName(assetNodeName("ASSETSX%u", number));
        for (int kind = 0; kind < NUM_SENSORS; ++kind)
            if (sensors[kind] != nullptr)
                sensors[kind]->setName(assetNodeName(kSensorNameFormat[kind], number));
    }
    KxFieldSheetElement::write(out);
    writeGenericData(out);
}

int KxAsset::readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                          ZvCullingGroup* cullingGroup, int fileVersion) {
    // Without a usable number no node can be found, so reconnection fails then.
    KxFieldSheetElement::readInstance(text, idMap, mgr, cullingGroup, fileVersion);
    // Generic data follows the sheet's own record in the text, the same order in which write puts
    // them out.
    if (reconnect(cullingGroup, fileVersion) == 0) return 0;
    return readGenericData(text, fileVersion) ? 1 : 0;
}

// Returns the first node below the start that bears the name, or null. No reference is added, so a
// caller that may detach the node must hold it first.
SoNode* KxAsset::findNamed(SoNode* from, const char* format, uint32_t number) {
    if (from == nullptr) return nullptr;
    ZvSearchAction search;
    search.setName(assetNodeName(format, number));
    search.setFind(SoSearchAction::FIND_NAME);
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    search.apply(from);
    SoPath* path = search.getPath();
    const int length = path != nullptr ? path->getFullLength() : 0;
    // The path runs from the start node down to the match, so its last node is the one found.
    return length > 0 ? path->getNode(length - 1) : nullptr;
}

// Walks down by name from the transform to the scale transform to the instance, each search
// starting at the node just found. A missing link or a wrong node type returns 0, with the nodes
// found so far still held.
int KxAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    const uint32_t number = getOrigId();
    SoNode* found = findNamed(root, "ASSETX%u", number);
    if (found == nullptr || !found->isOfType(ZvTransform::getClassTypeId())) return 0;
    holdNode(transform, static_cast<ZvTransform*>(found));
    found = findNamed(transform, "ASSETSX%u", number);
    if (found == nullptr || !found->isOfType(ZvTransform::getClassTypeId())) return 0;
    holdNode(scaleTransform, static_cast<ZvTransform*>(found));
    found = findNamed(scaleTransform, "ASSET%u", number);
    if (found == nullptr || !found->isOfType(ZvProtoUse::getClassTypeId())) return 0;
    // The instance must be a direct child, because replaceProto swaps it through this parent.
    if (scaleTransform->findChild(static_cast<ZvProtoUse*>(found)) < 0) return 0;
    holdNode(instance, static_cast<ZvProtoUse*>(found));
    // replaceProto may drop the last reference to the old instance, yet its address is still
    // needed for the comparison and redirectNode.
    found->ref();
    replaceProto(scaleTransform, fileVersion);
    if (instance != nullptr && instance != found) KxElement::redirectNode(root, found, instance);
    found->unref();
    // replaceProto leaves the instance null when there is no definition.
    if (instance == nullptr) return 0;
    for (int k = 0; k < NUM_SENSORS; ++k) {
        const auto kind = static_cast<SensorKind>(k);
        found = findNamed(scaleTransform, kSensorNameFormat[k], number);
        if (found == nullptr) continue;
        if (!found->isOfType(ZvProtoUse::getClassTypeId())) return 0;
        holdNode(sensors[k], static_cast<ZvProtoUse*>(found));
        // A sensor whose count was 1 comes back as a fresh instance.
        removeSensor(kind);
        insertSensor(kind);
        // The saved count is cleared, so uses from before the save do not carry over: a stored 3
        // is read with delta 0, then -3 is added. The sensor node itself stays in the scene.
        if (sensors[k] != nullptr) modifyNumTimesEnabled(kind, -modifyNumTimesEnabled(kind, 0));
    }
    if (fileVersion < 23) {
        // Older files kept the transform inside a switch in the group's children.
        SoNode* legacy = findNamed(root, "ASSETSWITCH%u", number);
        SoField* parentField = findFieldByName(QbString("parent"), instance);
        if (legacy != nullptr && legacy->isOfType(ZvSwitch::getClassTypeId()) &&
            parentField != nullptr && parentField->isOfType(SoSFNode::getClassTypeId())) {
            auto* sw = static_cast<ZvSwitch*>(legacy);
            SoField* children = findFieldByName(QbString("children"),
                                                static_cast<SoSFNode*>(parentField)->getValue());
            if (children != nullptr && children->isOfType(SoMFNode::getClassTypeId()) &&
                sw->choice.getNum() > 0) {
                auto* list = static_cast<SoMFNode*>(children);
                SoNode* first = sw->choice[0];
                // Replacing the switch in its own slot keeps the order of the group's children.
                for (int i = 0; i < list->getNum(); ++i)
                    if ((*list)[i] == sw) list->set1Value(i, first);
            }
        }
    }
    // This waits until the instance is final, since the property table and the asset object are
    // bound to that node.
    protoHasBeenSet();
    rebuildXforms();
    addCallbacks();
    KxFieldSheetElement::reconnect(SAVE);
    return 1;
}

namespace {
SoMFNode* assetXformsField(SoNode* instance) {
    SoField* field = KxElement::findFieldByName(QbString("xforms"), instance);
    return field != nullptr && field->isOfType(SoMFNode::getClassTypeId())
               ? static_cast<SoMFNode*>(field)
               : nullptr;
}

// The only child of a link of the chain: a transform's, or the "children"
// of an effect's instance spliced into it; null when there is not one.
SoNode* onlyChainChild(SoNode* link) {
    if (link->isOfType(ZvTransform::getClassTypeId())) {
        auto* xf = static_cast<ZvTransform*>(link);
        return xf->getNumChildren() == 1 ? xf->getChild(0) : nullptr;
    }
    SoField* field = KxElement::findFieldByName(QbString("children"), link);
    if (field == nullptr || !field->isOfType(SoMFNode::getClassTypeId())) return nullptr;
    auto* children = static_cast<SoMFNode*>(field);
    return children->getNum() == 1 ? (*children)[0] : nullptr;
}
}  // namespace

// The base class prepares first and finishes last, so the "xforms" list is empty only between the
// two base calls.
void KxAsset::preWrite(KxWriteKind kind) {
    KxFieldSheetElement::preWrite(kind);
    setXformsAside();
}

void KxAsset::postWrite(KxWriteKind kind) {
    putXformsBack();
    KxFieldSheetElement::postWrite(kind);
}

// The field refers to transforms above the instance, which forms a loop in the scene. Emptying it
// keeps the loop out of the saved scene, and rebuildXforms fills it again after loading. A second
// call before putXformsBack does nothing.
void KxAsset::setXformsAside() {
    SoMFNode* xforms = assetXformsField(instance);
    if (xforms == nullptr || xformsSetAside) return;
    for (int i = 0; i < xforms->getNum(); ++i) {
        SoNode* node = (*xforms)[i];
        // setNum below drops the field's references, so the nodes are held here until
        // putXformsBack.
        if (node != nullptr) node->ref();
        xformsWhileWriting.push_back(node);
    }
    // Notification is off while the list is emptied, so listeners do not react to this passing
    // state; the earlier setting is then restored.
    const SbBool notified = xforms->enableNotify(FALSE);
    xforms->setNum(0);
    xforms->enableNotify(notified);
    xformsSetAside = true;
}

void KxAsset::putXformsBack() {
    if (!xformsSetAside) return;
    if (SoMFNode* xforms = assetXformsField(instance)) {
        const SbBool notified = xforms->enableNotify(FALSE);
        // Null entries go back too, so every node returns to its old index.
        for (size_t i = 0; i < xformsWhileWriting.size(); ++i)
            xforms->set1Value(static_cast<int>(i), xformsWhileWriting[i]);
        xforms->enableNotify(notified);
    }
    // The references are released even if the instance no longer has the field, so nothing leaks.
    for (SoNode* node : xformsWhileWriting)
        if (node != nullptr) node->unref();
    xformsWhileWriting.clear();
    xformsSetAside = false;
}

// Fills an empty "xforms" with the nodes from the transform down to the scale transform, including
// any effect instance between them. A list that already has entries is left alone.
void KxAsset::rebuildXforms() {
    SoMFNode* xforms = assetXformsField(instance);
    if (xforms == nullptr || xforms->getNum() != 0 || transform == nullptr ||
        scaleTransform == nullptr)
        return;
    std::vector<SoNode*> chain{transform};
    // Bounded: a damaged scene may loop or never reach the scale transform.
    for (int step = 0; step < 256 && chain.back() != scaleTransform; ++step) {
        SoNode* next = onlyChainChild(chain.back());
        if (next == nullptr) break;
        chain.push_back(next);
    }
    // If a link has no child or several, the walk stops early and the partial chain is replaced by
    // the two known ends.
    if (chain.back() != scaleTransform) chain = {transform, scaleTransform};
    for (size_t i = 0; i < chain.size(); ++i) xforms->set1Value(static_cast<int>(i), chain[i]);
}

// Splits a matrix so that the scale sits on the scale transform and the remainder on the outer
// transform. For a scale of 2 followed by a move of 10, the outer one gets just the move: x = 1
// becomes 2, then 12. No scale component may be zero, because the inverse is taken.
void KxAsset::setMatrix(const SbMatrix& m) {
    if (transform == nullptr || scaleTransform == nullptr) return;
    const SbVec3f center = transform->center.getValue();
    const bool centerDefault = transform->center.isDefault();
    SbVec3f t, s;
    SbRotation r, so;
    m.getTransform(t, r, s, so);
    SbMatrix scaleOnly;
    scaleOnly.setScale(s);
    SbMatrix rest = scaleOnly.inverse();
    // The remainder is the inverse scale times m; applied after the scale it gives m again.
    rest.multRight(m);
    transform->setMatrix(rest);
    // Setting the matrix discards the center, so it is put back; recenter adjusts the translation
    // to leave the overall matrix unchanged.
    transform->recenter(center);
    // Writing the center clears its default flag, which is restored if it was set before.
    if (centerDefault) transform->center.setDefault(TRUE);
    // The scale transform's other fields are reset, since anything left in them would add to the
    // result.
    scaleTransform->translation.setValue(SbVec3f(0, 0, 0));
    scaleTransform->translation.setDefault(TRUE);
    scaleTransform->rotation.setValue(SbRotation(SbVec3f(0, 0, 1), 0));
    scaleTransform->rotation.setDefault(TRUE);
    scaleTransform->scaleOrientation.setValue(SbRotation(SbVec3f(0, 0, 1), 0));
    scaleTransform->scaleOrientation.setDefault(TRUE);
    scaleTransform->center.setValue(SbVec3f(0, 0, 0));
    scaleTransform->center.setDefault(TRUE);
    scaleTransform->scale.setValue(s);
}

// Gives the outermost transform listed in "xforms", or the asset's own transform when the list is
// missing, empty or starts with another node type. The lookup goes through the property table, so
// setUpPropertyTable must have run.
ZvTransform* KxAsset::getPublishTransform() const {
    SoField* field = getPropertyTable().getField(QbString("xforms"));
    if (field == nullptr || !field->isOfType(SoMFNode::getClassTypeId())) return getTransform();
    auto* list = static_cast<SoMFNode*>(field);
    SoNode* first = list->getNum() > 0 ? (*list)[0] : nullptr;
    if (first == nullptr || !first->isOfType(ZvTransform::getClassTypeId())) return getTransform();
    return static_cast<ZvTransform*>(first);
}

namespace {
// The editing viewer's size; a common window size before the main view exists.
SbViewportRegion documentViewport(KxDocServices* doc) {
    SbVec2s size(640, 480);
    if (doc != nullptr) doc->getViewerWindowSize(size);
    return SbViewportRegion(size);
}

KxDocServices* documentOf(const KxAsset* asset) {
    KxMetaMgr* mgr = asset->getMetaMgr();
    return mgr != nullptr ? mgr->getDoc() : nullptr;
}
}  // namespace

// Finds the path from the document root to the transform when toTransform is nonzero, otherwise to
// the instance. The result is null if there is no document, no target or no match.
SoPath* KxAsset::pathInDocument(int toTransform) const {
    KxDocServices* doc = documentOf(this);
    ZvCullingGroup* root = doc != nullptr ? doc->getRootGroup() : nullptr;
    SoNode* target = toTransform != 0 ? static_cast<SoNode*>(getTransform()) : instance;
    if (root == nullptr || target == nullptr) return nullptr;
    ZvSearchAction search;
    search.setNode(target);
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    search.apply(root);
    SoPath* path = search.getPath();
    // The path belongs to the local search action, so a reference is taken for the caller, who
    // must release it.
    if (path != nullptr) path->ref();
    return path;
}

SbMatrix KxAsset::getLclToWorldMatrix(int toTransform) const {
    SoPath* path = pathInDocument(toTransform);
    // An asset outside the document has no path, so its matrix is the identity.
    if (path == nullptr) return SbMatrix::identity();
    SoGetMatrixAction action(documentViewport(documentOf(this)));
    action.apply(path);
    const SbMatrix result = action.getMatrix();
    path->unref();
    return result;
}

SbBox3f KxAsset::getBoundingBox(int toTransform) {
    // An empty box comes back as the box at the origin from both.
    return getXfBoundingBox(toTransform).project();
}

SbXfBox3f KxAsset::getXfBoundingBox(int toTransform) {
    SbXfBox3f result;
    SoPath* path = pathInDocument(toTransform);
    if (path != nullptr) {
        SoGetBoundingBoxAction action(documentViewport(documentOf(this)));
        action.apply(path);
        result = action.getXfBoundingBox();
        path->unref();
    }
    // An asset with no geometry or no path gets a zero-sized box at the origin, so callers can use
    // the bounds without testing for empty.
    if (result.isEmpty()) result.setBounds(SbVec3f(0, 0, 0), SbVec3f(0, 0, 0));
    return result;
}

// Puts the center at the middle of the asset's bounds without moving the asset. Local bounds from
// (0,0,0) to (4,2,6) give (2,1,3).
void KxAsset::setDefaultCenter() {
    ZvTransform* xf = getTransform();
    if (xf == nullptr) return;
    const SbMatrix toLocal = getLclToWorldMatrix(1).inverse();
    SbXfBox3f box = getXfBoundingBox(1);
    // The box is brought into local space before it is projected; projecting it first could
    // enlarge it when the asset is rotated.
    box.transform(toLocal);
    const SbBox3f local = box.project();
    const SbVec3f c = (local.getMin() + local.getMax()) * 0.5f;
    xf->recenter(c);
    // Marked as set, the center keeps that state through later setMatrix calls.
    xf->center.setDefault(FALSE);
}
