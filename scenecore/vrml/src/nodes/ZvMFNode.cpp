/*
 * Holds a list of node values, limits the types it accepts, and reads and writes them as VRML
 * text. Reading takes one value at a time: NULL, then a script's reference to itself, then an
 * ordinary node. During a copy, fixCopy() swaps original nodes for their copies. When the field
 * feeds its container's child list, notify() holds back changes that come from inside the children
 * and announces new values separately.
 */
#include <scenecore/ZvMFNode.h>

#include <scenecore/SoFieldContainer.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/ZvNode.h>

#include "ZvNodeFieldSupport.h"

SoType ZvMFNode::classTypeId = SoType::badType();

void ZvMFNode::initClass() {
    classTypeId =
        SoType::createType(SoMFNode::getClassTypeId(), "MFNode", &ZvMFNode::createInstance);
}

void* ZvMFNode::createInstance() { return new ZvMFNode; }

void ZvMFNode::copyFrom(const SoField& field) {
    SoMFNode::operator=(static_cast<const SoMFNode&>(field));
}

// The type test comes first because the cast and the value comparison make sense only between
// fields of the same type.
SbBool ZvMFNode::isSame(const SoField& field) const {
    return field.getTypeId() == getTypeId() &&
           SoMFNode::operator==(static_cast<const SoMFNode&>(field));
}

const ZvMFNode& ZvMFNode::operator=(const ZvMFNode& field) {
    SoMFNode::operator=(field);
    return *this;
}

ZvMFNode::ZvMFNode() { validTypes_.append(ZvNode::getClassTypeId()); }

ZvMFNode::~ZvMFNode() = default;

void ZvMFNode::setValidType(const SoType& type) {
    validTypes_.truncate(0);
    validTypes_.append(type);
}

void ZvMFNode::setValidTypes(const SoTypeList& types) { validTypes_.copy(types); }

SbBool ZvMFNode::isValidType(const SoType& type) const {
    return ZvNodeField::acceptsType(validTypes_, type);
}

// Carries on after a bad value, so that badNodes and messages cover the whole field and not just
// its first fault.
SbBool ZvMFNode::isValid(SoNodeList& badNodes, SbStringList& messages) const {
    SbBool valid = TRUE;
    for (int i = 0; i < getNum(); ++i) {
        if (!ZvNodeField::checkValue(this, validTypes_, (*this)[i], badNodes, messages))
            valid = FALSE;
    }
    return valid;
}

void ZvMFNode::notify(SoNotList* list) {
    // Settled before the list is passed on, because both the filter and the announcement below
    // depend on it.
    const bool ownValue = ZvNodeField::ownValueChanged(this, list);
    if (!ignoresNotification(list)) {
        // The container hears of changes inside its children through its
        // child list; only this field's own auditors hear them from here.
        if (!childListFlag_ || ownValue || !notifyAuditorsOnly(list)) SoMFNode::notify(list);
    }
    // Stands outside the test above, so a new value is announced even when the notification itself
    // was ignored.
    if (ownValue && childListFlag_) ZvNodeField::announceNewValue(this);
}

void ZvMFNode::fixCopy(SbBool copyConnections) {
    if (!copyNodes) return;
    bool changed = false;
    for (int i = 0; i < getNum(); ++i) {
        SoNode* value = values[i];
        // A value without an entry in the copy dictionary stays as it is, so the copied field
        // shares that node with the original.
        if (value == nullptr || SoFieldContainer::checkCopy(value) == nullptr) continue;
        setVal(i, static_cast<SoNode*>(SoFieldContainer::findCopy(value, copyConnections)));
        changed = true;
    }
    if (changed) valueChanged(FALSE);
}

SbBool ZvMFNode::read1Value(SoInput* in, int index) {
    SbName name;
    if (in->read(name, TRUE) && name == "NULL") {
        setVal(index, nullptr);
        return TRUE;
    }
    // The word was not NULL, so it may be the start of a node and has to go back for the readers
    // below.
    if (!!name) in->putBack(name.getString());
    if (SoNode* own = ZvNodeField::readScriptReference(this, in)) {
        setVal(index, own);
        return TRUE;
    }
    SoBase* node = nullptr;
    if (!SoBase::read(in, node, SoNode::getClassTypeId()) || node == nullptr) {
        // The slot is filled even on failure, so it never keeps an older value.
        setVal(index, nullptr);
        return FALSE;
    }
    setVal(index, static_cast<SoNode*>(node));
    return TRUE;
}

void ZvMFNode::writeValue(SoOutput* out) const {
    if (getNum() == 1) {
        SoNode* node = (*this)[0];
        if (node == nullptr) {
            out->write("NULL");
            return;
        }
        // One value stands alone after the field name.
        if (node->isOfType(ZvNode::getClassTypeId())) static_cast<ZvNode*>(node)->setNoIndent();
        node->writeInstance(out);
        return;
    }
    // An empty field comes out as [] on one line, and two or more values get a line break and a
    // deeper indent.
    out->write('[');
    if (getNum() > 0) {
        out->incrementIndent();
        out->write('\n');
        for (int i = 0; i < getNum(); ++i) write1Value(out, i);
        out->decrementIndent();
        out->indent();
    }
    out->write(']');
}

void ZvMFNode::write1Value(SoOutput* out, int index) const {
    SoNode* node = (*this)[index];
    if (node != nullptr) {
        node->writeInstance(out);
        return;
    }
    out->indent();
    out->write("NULL\n");
}
