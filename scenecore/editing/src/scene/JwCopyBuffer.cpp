// The clipboard's entries and their kinds.

#include <scenecore/JwCloneObject.h>
#include <scenecore/JwCopyBuffer.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwSelectionBase.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvSFNode.h>
#include <scenecore/ZvTransform.h>

JwCopyBuffer::~JwCopyBuffer() { clear(); }

void JwCopyBuffer::clear() {
    for (JwSelectionBase* entry : entries) entry->unref();
    entries.clear();
    contentType = EMPTY;
}

void JwCopyBuffer::addAsIs(JwSelectionBase* entry, ContentType type) {
    if (entry == nullptr) return;
    entry->ref();
    entries.push_back(entry);
    if (contentType == EMPTY) contentType = type;
}

JwSelectionBase* JwCopyBuffer::getSelection(int index) const {
    if (index < 0 || index >= getNumSelections()) return nullptr;
    return entries[static_cast<size_t>(index)];
}

JwSelectionBase* JwCopyBuffer::addCopy(JwSelectionBase* selection) {
    if (selection == nullptr || selection->getObject() == nullptr) return nullptr;
    if (JwSelectionDetail* detail = selection->getSubselectionDetail()) {
        const int before = getNumSelections();
        selection->getObject()->copySubselectionDetail(JW_APPLY, detail, this);
        return getNumSelections() > before ? entries.back() : nullptr;
    }
    JwObject* source = selection->getObject();
    if (source->isOfType(JwCloneObject::getClassTypeId())) {
        JwObject* shown = static_cast<JwCloneObject*>(source)->getClonedObject();
        if (shown != nullptr) source = shown;
    }
    JwObject* copy = source->copyObject(ZvDB::COPY_DEEP, TRUE);
    if (copy == nullptr) return nullptr;
    auto* entry = new JwSelectionBase(copy);
    int index = -1;
    if (ZvSFNode* single = selection->getSubselectionSFNodeField()) {
        SoField* field = findFieldInObjectCopy(source, single, copy);
        if (field != nullptr && field->isOfType(ZvSFNode::getClassTypeId()))
            entry->setSubselectionField(static_cast<ZvSFNode*>(field));
    } else if (ZvMFNode* multiple = selection->getSubselectionMFNodeField(index)) {
        SoField* field = findFieldInObjectCopy(source, multiple, copy);
        if (field != nullptr && field->isOfType(ZvMFNode::getClassTypeId()))
            entry->setSubselectionField(static_cast<ZvMFNode*>(field), index);
    }
    addAsIs(entry, COPY);
    return entry;
}

SoField* JwCopyBuffer::findFieldInObjectCopy(JwObject* source, SoField* field, JwObject* copy) {
    SoFieldContainer* container = field != nullptr ? field->getContainer() : nullptr;
    if (container == nullptr || !container->isOfType(SoNode::getClassTypeId()) ||
        source->getNode() == nullptr || copy->getNode() == nullptr)
        return nullptr;
    SoSearchAction search;
    search.setNode(static_cast<SoNode*>(container));
    search.setSearchingAll(TRUE);
    search.apply(source->getNode());
    SoPath* found = search.getPath();
    const SoFieldData* data = container->getFieldData();
    if (found == nullptr || data == nullptr) return nullptr;
    const int fieldIndex = data->getIndex(container, field);
    if (fieldIndex < 0) return nullptr;
    auto* inCopy = new SoPath(copy->getNode());
    inCopy->ref();
    SoField* answer = nullptr;
    bool same = true;
    for (int i = 1; i < found->getFullLength() && same; ++i) {
        SoNode* tail = inCopy->getNode(inCopy->getFullLength() - 1);
        if (tail->getChildren() == nullptr ||
            found->getIndex(i) >= tail->getChildren()->getLength())
            same = false;
        else
            inCopy->append(found->getIndex(i));
    }
    SoNode* tail = inCopy->getNode(inCopy->getFullLength() - 1);
    const SoFieldData* copyData = tail->getFieldData();
    if (same && copyData != nullptr && tail->getTypeId() == container->getTypeId() &&
        fieldIndex < copyData->getNumFields())
        answer = copyData->getField(tail, fieldIndex);
    inCopy->unref();
    return answer;
}

JwSelectionBase* JwCopyBuffer::addClone(JwSelectionBase* selection) {
    if (selection == nullptr || selection->getObject() == nullptr) return nullptr;
    JwObject* used = selection->getObject();
    if (used->isOfType(JwCloneObject::getClassTypeId())) {
        // Never the selected clone itself: placing the entry must not move
        // it in the world.
        JwCloneObject* like = newCloneLike(static_cast<JwCloneObject*>(used));
        if (like == nullptr) return nullptr;
        used = like;
    } else if (used->isOfType(JwTangibleObject::getClassTypeId())) {
        auto* clone = new JwCloneObject;
        clone->setClonedObject(static_cast<JwTangibleObject*>(used));
        used = clone;
    }
    auto* entry = new JwSelectionBase(used);
    int index = -1;
    if (ZvSFNode* single = selection->getSubselectionSFNodeField())
        entry->setSubselectionField(single);
    else if (ZvMFNode* multiple = selection->getSubselectionMFNodeField(index))
        entry->setSubselectionField(multiple, index);
    addAsIs(entry, CLONE);
    return entry;
}

JwCloneObject* JwCopyBuffer::newCloneLike(JwCloneObject* clone) {
    JwTangibleObject* shown = clone != nullptr ? clone->getClonedObject() : nullptr;
    if (shown == nullptr) return nullptr;
    auto* made = new JwCloneObject;
    made->setClonedObject(shown);
    if (made->getTransform() != nullptr && clone->getTransform() != nullptr)
        made->getTransform()->copyFieldsFrom(clone->getTransform());
    return made;
}

int JwCopyBuffer::hasSubselectionField() const {
    return entries.size() == 1 && entries[0]->hasSubselectionField();
}

int JwCopyBuffer::hasSubselectionDetail() const {
    return entries.size() == 1 && entries[0]->getSubselectionDetail() != nullptr;
}

int JwCopyBuffer::hasSubselection() const {
    return hasSubselectionField() || hasSubselectionDetail();
}

int JwCopyBuffer::hasTangibleSelection() const {
    for (JwSelectionBase* entry : entries)
        if (entry->getObject() != nullptr &&
            entry->getObject()->isOfType(JwTangibleObject::getClassTypeId()))
            return TRUE;
    return FALSE;
}
