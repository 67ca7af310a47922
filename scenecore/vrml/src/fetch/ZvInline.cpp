/*
 * Shows the scene loaded from a URL as the node's children, or a wire box in its place. The hidden
 * childField points at either bboxGraph or group, and group is refilled from the children of a
 * ZvInlineData whenever that data reports a change. A change to url is only queued by notify; the
 * refetch comes back through refetchCB to URLFieldChanged, which swaps the data object together
 * with its callback. Copies of a node share the same data object but keep their own group and box.
 */
#include <scenecore/ZvInline.h>

#include <scenecore/JwObject.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoNotification.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvInlineData.h>
#include <scenecore/ZvTransform.h>

#include <unistd.h>

#include <vector>

SO_NODE_SOURCE(ZvInline, ZvChildNode);

namespace {

// A node of a registered VRML97 class, or null while the class is missing.
ZvNode* createByName(const char* name) {
    const SoType type = SoType::fromName(name);
    // The cast below holds only for classes derived from ZvNode, so that is checked before an
    // instance is made.
    if (type.isBad() || !type.canCreateInstance() || !type.isDerivedFrom(ZvNode::getClassTypeId()))
        return nullptr;
    return static_cast<ZvNode*>(type.createInstance());
}

bool setNodeField(SoNode* node, const char* name, SoNode* value) {
    SoField* field = node->getField(name);
    if (field == nullptr || !field->isOfType(SoSFNode::getClassTypeId())) return false;
    static_cast<SoSFNode*>(field)->setValue(value);
    return true;
}

// Means that no size was given: sizeBBox measures the loaded scene only while bboxSize equals
// exactly this value.
const SbVec3f kDefaultBBoxSize(-1, -1, -1);

}  // namespace

void ZvInline::initClass() { SO_NODE_INIT_CLASS(ZvInline, ZvChildNode, "Inline"); }

ZvInline::ZvInline() {
    SO_NODE_CONSTRUCTOR(ZvInline);
    SO_NODE_ADD_FIELD(url, (""));
    SO_NODE_ADD_FIELD(bboxCenter, (0, 0, 0));
    SO_NODE_ADD_FIELD(bboxSize, (-1, -1, -1));
    SO_NODE_ADD_FIELD(childField, (nullptr));
    emptyField(&url);
    childField.setValidType(ZvChildNode::getClassTypeId());
    registerSFNode(&childField);

    // The node keeps its own reference on both group and bboxGraph for its whole life, so
    // childField can switch between them without destroying the one that is not shown.
    group = new ZvGroup;
    group->ref();
    buildBBoxGraph();
    sizeBBox();
    const SbBool notifying = enableNotify(FALSE);
    childField.setValue(bboxGraph);
    // Setting a value clears the default flag, so this has to follow setValue.
    childField.setDefault(TRUE);
    enableNotify(notifying);
}

ZvInline::~ZvInline() {
    enableNotify(FALSE);
    // The refetch queue and the data's callback list both hold a bare pointer to this node, so
    // both entries must go before the node does.
    ZvDB::removeFieldsToRefetch(this);
    if (data != nullptr) {
        data->removeChangeCallback(dataChangedCB, this);
        data->unref();
    }
    group->unref();
    bboxGraph->unref();
}

void ZvInline::buildBBoxGraph() {
    bboxGraph = new ZvTransform;
    bboxGraph->ref();
    // The box's nodes belong to other parts of the layer; without them the
    // box is an empty transform.
    ZvNode* shape = createByName("Shape");
    ZvNode* lines = createByName("IndexedLineSet");
    ZvNode* coord = createByName("Coordinate");
    ZvNode* color = createByName("Color");
    std::vector<ZvNode*> made;
    for (ZvNode* node : {shape, lines, coord, color}) {
        if (node == nullptr) continue;
        // A new node starts with no references. This one keeps it alive while the parts are
        // joined; the unref at the end destroys any node that did not become part of the box.
        node->ref();
        made.push_back(node);
    }
    // The chain stops at the first failure, and the shape is added only when every step worked, so
    // a half-built box is never shown. The corners span -1 to 1, and the six open lines of three
    // segments each cover all twelve edges, some of them twice.
    if (made.size() == 4 &&
        coord->set(
            "point [ -1 -1 1, 1 -1 1, 1 1 1, -1 1 1, -1 -1 -1, 1 -1 -1, 1 1 -1, -1 1 -1 ]") &&
        color->set("color [ 0.8 0.8 0.8 ]") &&
        lines->set("coordIndex [ 0 1 2 3 -1 1 5 6 2 -1 5 4 7 6 -1 4 0 3 7 -1 3 2 6 7 -1 "
                   "5 4 0 1 -1 ] colorIndex [ 0 0 0 0 0 0 ] colorPerVertex FALSE") &&
        setNodeField(lines, "coord", coord) && setNodeField(lines, "color", color) &&
        setNodeField(shape, "geometry", lines)) {
        bboxGraph->addChild(shape);
    }
    for (ZvNode* node : made) node->unref();
}

void ZvInline::sizeBBox() {
    // Used when no size was given and there is nothing to measure: the box then keeps its built
    // size of 2 on each side.
    SbVec3f size(2, 2, 2), center(0, 0, 0);
    const SbBool notifying = enableNotify(FALSE);
    if (bboxSize.getValue() == kDefaultBBoxSize) {
        if (data != nullptr) {
            SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
            action.apply(data->group);
            const SbBox3f box = action.getBoundingBox();
            if (!box.isEmpty()) {
                size = box.getMax() - box.getMin();
                center = box.getCenter();
                // After this bboxSize is no longer the default, so later calls take the stored
                // size instead of measuring again. Notification is off, so filling in the fields
                // does not look like an edit.
                bboxSize.setValue(size);
                bboxCenter.setValue(center);
            }
        }
    } else {
        size = bboxSize.getValue();
        center = bboxCenter.getValue();
    }
    enableNotify(notifying);
    // The box is built 2 units wide, so the scale is half the size: a size of (4, 2, 6) gives a
    // scale of (2, 1, 3) and x corners at -2 and 2.
    bboxGraph->scale.setValue(size * 0.5f);
    bboxGraph->translation.setValue(center);
}

ZvGroup* ZvInline::getGroupNode() const { return data != nullptr ? data->group : nullptr; }

ZvProtoDict* ZvInline::getPrototypeDictionary() const {
    return data != nullptr ? data->protoDictionary : nullptr;
}

void ZvInline::displayAsBoundingBox(int show) {
    // Both sides are reduced to true or false first, so any nonzero value counts as the same
    // request and causes no notification.
    if ((show != 0) == (showBBox != 0)) return;
    showBBox = show != 0;
    const SbBool notifying = enableNotify(FALSE);
    childField.setValue(showBBox ? static_cast<SoNode*>(bboxGraph) : group);
    childField.setDefault(TRUE);
    enableNotify(notifying);
    // Both steps above ran silently; this sends one notification for the finished switch.
    startNotify();
}

int ZvInline::isDirty() const { return data != nullptr ? data->dirty : 0; }

void ZvInline::setDirty(int flag) {
    if (data != nullptr) data->dirty = flag;
}

int ZvInline::hasWriteableFile() const {
    // A file that does not exist also fails the access test, so this answers 0 for it.
    return data != nullptr && data->getFileName().getLength() > 0 &&
           access(data->getFileName().getString(), W_OK) == 0;
}

SbString ZvInline::getFetchedURLString() const {
    return data != nullptr ? data->getURL() : SbString();
}

SbString ZvInline::getFetchedFile() const {
    return data != nullptr ? data->getFileName() : SbString();
}

int ZvInline::wasConverted() const { return data != nullptr ? data->converted : 0; }

int ZvInline::wasGzipped() const { return data != nullptr ? data->gzipped : 0; }

void ZvInline::setChangeCallback(ChangeCB* function, void* userData) {
    changeCallback = function;
    changeData = userData;
}

void ZvInline::getChangeCallback(ChangeCB*& function, void*& userData) const {
    function = changeCallback;
    userData = changeData;
}

void ZvInline::refetchCB(void* node, SoField*) {
    // A refetch does not happen while a file is being read, so there is no input to pass along.
    static_cast<ZvInline*>(node)->URLFieldChanged(nullptr);
}

void ZvInline::dataChangedCB(void* node, int flag) {
    static_cast<ZvInline*>(node)->dataChanged(flag);
}

bool ZvInline::readInstance(SoInput* in, unsigned short flags) {
    if (!ZvChildNode::readInstance(in, flags)) return false;
    // The shown graph is the node's own business, never the file's.
    const SbBool notifying = enableNotify(FALSE);
    // Reading the fields may have put something else into childField, so the node's own graph is
    // put back, with the box standing in until there is data.
    childField.setValue(showBBox || data == nullptr ? static_cast<SoNode*>(bboxGraph) : group);
    childField.setDefault(TRUE);
    enableNotify(notifying);
    // Has to come after the fields are read, since it works from bboxSize and bboxCenter.
    sizeBBox();
    if (url.isDefault()) return true;
    URLFieldChanged(in);
    return true;
}

void ZvInline::URLFieldChanged(SoInput* in) {
    // The result arrives with a reference that this node must either keep or release.
    ZvInlineData* fetched = ZvInlineData::fetch(this, url, in);
    if (fetched == data) {
        // The same object came back and the node already holds a reference to it, so the extra one
        // is given up and nothing is rebuilt.
        if (fetched != nullptr) fetched->unref();
        return;
    }
    const bool hadData = data != nullptr;
    if (hadData) data->removeChangeCallback(dataChangedCB, this);
    ZvInlineData* old = data;
    data = fetched;  // keeps the fetch's reference
    if (data != nullptr) {
        data->addChangeCallback(dataChangedCB, this);
        // Data that is already loaded fills the group at once; data still on its way leaves it
        // empty until the callback comes.
        dataChanged(1);
    } else if (hadData) {
        dataChanged(0);
    }
    // Released last, once the callback is off and neither data nor group depends on the old
    // object.
    if (old != nullptr) old->unref();
}

void ZvInline::attachData(ZvInlineData* newData) {
    // Expects data to be null: an earlier object would lose neither its reference nor its callback
    // here. The reference taken is given up by URLFieldChanged or the destructor.
    newData->ref();
    data = newData;
    data->addChangeCallback(dataChangedCB, this);
}

void ZvInline::dataChanged(int flag) {
    // Clearing first means a repeated call does not add the children twice, and a flag of 0 leaves
    // the group empty.
    group->removeAllChildren();
    if (!flag || data == nullptr) return;
    // The children are shared with the data's group rather than copied, so an edit made below one
    // node shows in every Inline that uses the same data.
    for (int i = 0; i < data->group->getNumChildren(); ++i)
        group->addChild(data->group->getChild(i));
    // While the box is shown, the group is filled but stays hidden, ready for
    // displayAsBoundingBox(0).
    if (!showBBox) childField.setValue(group);
}

SbBool ZvInline::isChangeFromInside(const SoNotList* list) const {
    // The last record is the latest step of the notification, and getPrevious leads back towards
    // its source. The change must have arrived through group, and a ZvInline or JwObject on the
    // way means that it happened inside that nested node, so it does not count for this one.
    const SoNotRec* last = list->getLastRec();
    if (last == nullptr || last->getBase() != group) return FALSE;
    for (const SoNotRec* rec = last->getPrevious(); rec != nullptr; rec = rec->getPrevious()) {
        const SoBase* base = rec->getBase();
        if (base == nullptr || base == group) continue;
        if (base->isOfType(ZvInline::getClassTypeId()) ||
            base->isOfType(JwObject::getClassTypeId()))
            return FALSE;
    }
    return TRUE;
}

void ZvInline::notify(SoNotList* list) {
    if (isNotifyEnabled()) {
        const SoNotRec* last = list->getLastRec();
        // True only when the node's own url field changed. The fetch is queued here, not run, so
        // it does not happen in the middle of a notification.
        if (last != nullptr && last->getBase() == this && last->getType() == SoNotRec::CONTAINER &&
            list->getLastField() == &url) {
            ZvDB::addFieldToRefetch(&url, refetchCB, this);
        } else if (changeCallback != nullptr && data != nullptr && isChangeFromInside(list)) {
            // The callback decides whether the edit counts. The dirty flag sits in the data
            // object, so other nodes sharing that data see it too.
            if (changeCallback(changeData, this)) setDirty(1);
        }
    }
    ZvChildNode::notify(list);
}

void ZvInline::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    const auto* source = static_cast<const ZvInline*>(from);
    ZvChildNode::copyContents(from, copyConnections);
    const SbBool notifying = enableNotify(FALSE);
    // The base class has copied the fields, and childField may now refer to the source's graph, so
    // it is set back to one of this node's own.
    childField.setValue(showBBox || data == nullptr ? static_cast<SoNode*>(bboxGraph) : group);
    childField.setDefault(TRUE);
    enableNotify(notifying);
    writeFile = source->writeFile;
    if (data == nullptr && source->data != nullptr) {
        // The copy shares the loaded data and takes its own reference and callback, so nothing is
        // fetched again.
        attachData(source->data);
        dataChanged(1);
    }
    // Comes last because it compares with the copy's current state and then switches childField
    // away from what dataChanged chose.
    displayAsBoundingBox(source->showBBox);
}

void ZvInline::write(SoWriteAction* action) {
    // A default field is left out of the output, so the loaded scene is not written into the file
    // that holds the Inline.
    childField.setDefault(TRUE);
    SoOutput* out = action->getOutput();
    // Passes that do not write yet, such as counting references, go through with the url
    // unchanged.
    if (writeFile.getLength() == 0 || out == nullptr || out->getStage() != SoOutput::WRITE) {
        ZvChildNode::write(action);
        return;
    }
    // The saved copy's file stands in for the URL in what is written.
    std::vector<SbString> saved;
    for (int i = 0; i < url.getNum(); ++i) saved.push_back(url[i]);
    const SbBool wasDefault = url.isDefault();
    // Without this the temporary value would reach notify and queue a refetch of the written file.
    const SbBool notifying = url.enableNotify(FALSE);
    SbString written("file:");
    written += writeFile;
    url.setValue(written);
    ZvChildNode::write(action);
    // Drops the temporary value even when the field was empty before, as setValues alone never
    // shortens it. The default flag goes back after the values, since setting them clears it.
    url.setNum(0);
    if (!saved.empty()) url.setValues(0, static_cast<int>(saved.size()), saved.data());
    url.setDefault(wasDefault);
    url.enableNotify(notifying);
}

SbBool ZvInline::isValid(SoNodeList& badNodes, SbStringList& messages) {
    // Bad children are reported through the two lists, but the result is ignored: the Inline
    // itself stays valid whatever it loaded.
    childField.isValid(badNodes, messages);
    return TRUE;
}

ZvNode::FieldAccess ZvInline::getFieldAccess(const SoField* field) const {
    if (field == &url) return EXPOSED_FIELD;
    if (field == &bboxCenter || field == &bboxSize || field == &childField) return FIELD;
    return ZvChildNode::getFieldAccess(field);
}

ZvNode::FieldExposure ZvInline::getFieldExposure(const SoField* field) const {
    if (field == &childField) return HIDDEN_EXPOSURE;
    return ZvChildNode::getFieldExposure(field);
}
