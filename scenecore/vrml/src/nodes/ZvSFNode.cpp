/*
 * Implements the VRML97 single-node field, which accepts nodes of its valid types only as far as
 * isValid reports them. Reading first tries the two special USE forms and then the inherited
 * reader. Notification separates a new value of the field from a change inside the node it holds,
 * because a field in the child list must announce the first to its container.
 */
#include <scenecore/ZvSFNode.h>

#include <scenecore/SoOutput.h>
#include <scenecore/ZvNode.h>

#include "ZvNodeFieldSupport.h"

SoType ZvSFNode::classTypeId = SoType::badType();

void ZvSFNode::initClass() {
    classTypeId =
        SoType::createType(SoSFNode::getClassTypeId(), "SFNode", &ZvSFNode::createInstance);
}

void* ZvSFNode::createInstance() { return new ZvSFNode; }

void ZvSFNode::copyFrom(const SoField& field) {
    SoSFNode::operator=(static_cast<const SoSFNode&>(field));
}

// Two fields are the same only if their types match exactly and they hold the very same node;
// equal contents in different nodes do not count.
SbBool ZvSFNode::isSame(const SoField& field) const {
    return field.getTypeId() == getTypeId() &&
           getValue() == static_cast<const SoSFNode&>(field).getValue();
}

// Only the value is assigned; this field keeps its own valid types.
const ZvSFNode& ZvSFNode::operator=(const ZvSFNode& field) {
    setValue(field.getValue());
    return *this;
}

ZvSFNode::ZvSFNode() { validTypes_.append(ZvNode::getClassTypeId()); }

ZvSFNode::~ZvSFNode() = default;

// Replaces the accepted types, including the default set by the constructor, instead of adding to
// them.
void ZvSFNode::setValidType(const SoType& type) {
    validTypes_.truncate(0);
    validTypes_.append(type);
}

void ZvSFNode::setValidTypes(const SoTypeList& types) { validTypes_.copy(types); }

SbBool ZvSFNode::isValidType(const SoType& type) const {
    return ZvNodeField::acceptsType(validTypes_, type);
}

SbBool ZvSFNode::readValue(SoInput* in) {
    if (SoNode* own = ZvNodeField::readScriptReference(this, in)) {
        setVal(own);
        return TRUE;
    }
    if (SoNode* enclosing = ZvNodeField::readEnclosingInstanceReference(this, in)) {
        setVal(enclosing);
        return TRUE;
    }
    return SoSFNode::readValue(in);
}

SoNode* ZvSFNode::getRealValue() const { return ZvNodeField::realNode(getValue()); }

SbBool ZvSFNode::isValid(SoNodeList& badNodes, SbStringList& messages) const {
    return ZvNodeField::checkValue(this, validTypes_, getValue(), badNodes, messages);
}

void ZvSFNode::notify(SoNotList* list) {
    // Decided before the base class is handed the list, and needed again after it.
    const bool ownValue = ZvNodeField::ownValueChanged(this, list);
    if (!ignoresNotification(list)) {
        // The container hears of changes inside its children through its
        // child list; only this field's own auditors hear them from here.
        if (!childListFlag_ || ownValue || !notifyAuditorsOnly(list)) SoSFNode::notify(list);
    }
    // Stands outside the test above, so the container learns of a new value even when the
    // notification itself is ignored.
    if (ownValue && childListFlag_) ZvNodeField::announceNewValue(this);
}

void ZvSFNode::fixCopy(SbBool copyConnections) {
    // When nodes are not being copied, the field keeps the value it has and the base class's
    // fix-up is skipped.
    if (copyNodes) SoSFNode::fixCopy(copyConnections);
}

void ZvSFNode::writeValue(SoOutput* out) const {
    SoNode* node = getValue();
    if (node == nullptr) {
        out->write("NULL");
        return;
    }
    // The header follows the field name on its line.
    if (node->isOfType(ZvNode::getClassTypeId())) static_cast<ZvNode*>(node)->setNoIndent();
    node->writeInstance(out);
}
