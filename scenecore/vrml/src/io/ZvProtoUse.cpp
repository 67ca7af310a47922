/*
 * Builds and maintains an instance of a PROTO or EXTERNPROTO. Set-up gives the instance its own
 * interface fields, deep-copies the definition's body, repeats the body's routes between the
 * copies and links the IS-mapped fields to the interface. A dictionary from body node to copy,
 * filled while copying, is what the last two steps work from. An EXTERNPROTO instance has only
 * interface fields until setUpFromExternDefinition brings the definition; then matching values and
 * routes move to the new fields. Depth and node limits stop runaway set-ups.
 */
#include <scenecore/ZvProtoUse.h>

#include <scenecore/SbDict.h>
#include <scenecore/SbPList.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvSFNode.h>
#include <scenecore/ZvSearchAction.h>

namespace {

// The field at the same table index of another node of the same kind.
SoField* sameField(const SoNode* from, const SoField* field, const SoNode* to) {
    // Matches by position: a field at index 3 of from gives the field at index 3 of to. Null comes
    // back if the field is not one of from's, or to has too few fields.
    const SoFieldData* source = from->getFieldData();
    const SoFieldData* target = to->getFieldData();
    if (source == nullptr || target == nullptr) return nullptr;
    for (int i = 0; i < source->getNumFields() && i < target->getNumFields(); ++i)
        if (source->getField(from, i) == field) return target->getField(to, i);
    return nullptr;
}

SoNode* lookUp(const SbDict& dict, const SoNode* node) {
    void* value = nullptr;
    return dict.find(SbDict::keyOf(node), value) ? static_cast<SoNode*>(value) : nullptr;
}

// Enters (body node, copy) and, below them, the nodes of their node fields.
void addToDict(SbDict& dict, SoNodeList& copied, SoNode* original, SoNode* copy) {
    // The entry is made before descending, and a node already entered ends the recursion, so
    // shared nodes are walked once and cycles end.
    if (original == nullptr || copy == nullptr || lookUp(dict, original) != nullptr) return;
    dict.enter(SbDict::keyOf(original), copy);
    copied.append(original);
    const SoFieldData* from = original->getFieldData();
    const SoFieldData* to = copy->getFieldData();
    for (int i = 0;
         from != nullptr && to != nullptr && i < from->getNumFields() && i < to->getNumFields();
         ++i) {
        SoField* a = from->getField(original, i);
        SoField* b = to->getField(copy, i);
        if (a->isOfType(SoSFNode::getClassTypeId()) && b->isOfType(SoSFNode::getClassTypeId())) {
            addToDict(dict, copied, static_cast<SoSFNode*>(a)->getValue(),
                      static_cast<SoSFNode*>(b)->getValue());
        } else if (a->isOfType(SoMFNode::getClassTypeId()) &&
                   b->isOfType(SoMFNode::getClassTypeId())) {
            auto* ma = static_cast<SoMFNode*>(a);
            auto* mb = static_cast<SoMFNode*>(b);
            // The walk goes by position, so the copy must have the shape of the original; entries
            // past the shorter list stay unmatched.
            for (int j = 0; j < ma->getNum() && j < mb->getNum(); ++j)
                addToDict(dict, copied, (*ma)[j], (*mb)[j]);
        }
    }
}

// Node values copied deeply, others as they are.
void copyValue(SoField* to, const SoField* from) {
    to->copyFrom(*from);
    if (to->isOfType(SoSFNode::getClassTypeId())) {
        auto* single = static_cast<SoSFNode*>(to);
        // The cast gives null for an empty value or a node that is not a ZvNode; then what
        // copyFrom put there stays.
        if (auto* node = dynamic_cast<ZvNode*>(single->getValue()))
            single->setValue(ZvDB::copyNode(node, ZvDB::COPY_DEEP, FALSE));
    } else if (to->isOfType(SoMFNode::getClassTypeId())) {
        auto* multiple = static_cast<SoMFNode*>(to);
        for (int j = 0; j < multiple->getNum(); ++j)
            if (auto* node = dynamic_cast<ZvNode*>((*multiple)[j]))
                multiple->set1Value(j, ZvDB::copyNode(node, ZvDB::COPY_DEEP, FALSE));
    }
}

}  // namespace

void ZvProtoUse::initClass() {
    classTypeId = createNodeType(ZvNode::getClassTypeId(), "XXXX_ProtoUse_XXXX", createInstance);
}

void* ZvProtoUse::createInstance() { return new ZvProtoUse; }

ZvProtoUse::ZvProtoUse() : fields_(this) {
    children_.setContainer(this);
    children_.setNum(0);
    registerMFNode(&children_);
    setNumChildrenToTraverse(1);
}

ZvProtoUse::ZvProtoUse(ZvProtoDef* definition) : ZvProtoUse() {
    if (definition == nullptr) return;
    // Held during set-up, so that a ref and unref pair made by a callee cannot delete the
    // half-built node; unrefNoDelete then gives the count back without deleting.
    ref();
    if (definition->isOfType(ZvExternProtoDef::getClassTypeId())) {
        externDefinition_ = static_cast<ZvExternProtoDef*>(definition);
        externDefinition_->ref();
        // Waits with the EXTERNPROTO interface until the body arrives.
        copyFieldData();
        // The waiting fields must exist by now, since setUpFromExternDefinition carries their
        // values and routes over.
        externDefinition_->fetchDefinition(this);
    } else {
        definition_ = definition;
        definition_->ref();
        setUpFromDefinition();
    }
    unrefNoDelete();
}

ZvProtoUse::~ZvProtoUse() {
    // The body goes with the fields; nothing may be queued for a dying node.
    enableNotify(FALSE);
    if (definition_ != nullptr) definition_->unref();
    if (externDefinition_ != nullptr) {
        // Comes before the unref, which may free the definition. Without it the waiting list could
        // keep a pointer to a dead node.
        externDefinition_->removeWaitingInstance(this);
        externDefinition_->unref();
    }
}

void ZvProtoUse::clearBody() {
    children_.setNum(0);
    extraNodes_.truncate(0);
}

// Once a limit is reached limitHit stays set, and until this runs each further set-up stops after
// its fields.
void ZvProtoUse::resetSetUpLimits() {
    nestingDepth = 0;
    copiedNodes = 0;
    limitHit = false;
}

// The order matters: fields first, as makeConnections looks them up; then the body copies, which
// fill dict; then routes and IS links. Copying a body that holds another instance comes back here
// through copyContents, one level deeper.
void ZvProtoUse::setUpFromDefinition() {
    copyFieldData();
    if (definition_ == nullptr) return;
    // Chained or doubling PROTOs would exhaust the stack or the memory.
    if (limitHit || nestingDepth >= kMaxNestingDepth) {
        limitHit = true;
        return;
    }
    ++nestingDepth;
    SbDict dict;
    SoNodeList copied;
    copyNodes(dict, copied);
    --nestingDepth;
    // Outer levels see a limit hit further in as they return, so no partial body is left: with A
    // holding B holding C, a hit in C empties B, then A.
    if (limitHit) {
        clearBody();
        return;
    }
    copyRoutes(dict, copied);
    makeConnections(dict);
}

void ZvProtoUse::copyFieldData() {
    // The real definition wins once it is there; the EXTERNPROTO interface serves only while
    // waiting.
    const ZvProtoDef* source = definition_ != nullptr ? definition_ : externDefinition_;
    if (source == nullptr) return;
    const SbBool notifying = enableNotify(FALSE);
    fields_.copyFieldDescriptions(source->getInterface());
    const ZvFieldData* interface = source->getInterface();
    for (int i = 0; i < interface->getNumFields() && i < fields_.getNumFields(); ++i) {
        SoField* field = fields_.getField(this, i);
        copyValue(field, interface->getField(source, i));
        // The value is still the PROTO's default, whatever the copying did to the flag.
        // setUpFromExternDefinition later uses the flag to tell which values were set on the
        // instance.
        field->setDefault(TRUE);
        if (field->isOfType(ZvSFNode::getClassTypeId()))
            registerSFNode(static_cast<ZvSFNode*>(field));
        else if (field->isOfType(ZvMFNode::getClassTypeId()))
            registerMFNode(static_cast<ZvMFNode*>(field));
    }
    enableNotify(notifying);
}

void ZvProtoUse::copyNodes(SbDict& dict, SoNodeList& copied) {
    const SoNodeList& body = definition_->getBodyNodes();
    const SbBool notifying = enableNotify(FALSE);
    for (int i = 0; i < body.getLength() && !limitHit; ++i) {
        auto* original = static_cast<ZvNode*>(body[i]);
        ZvNode* copy = ZvDB::copyNode(original, ZvDB::COPY_DEEP, FALSE);
        if (copy == nullptr) continue;
        SbDict seen;
        // Adds this copy's nodes to the running total. The check follows the copy, so the total
        // can pass maxCopiedNodes before the loop stops; setUpFromDefinition then drops the body.
        copiedNodes += ZvDB::traverseAndSave(copy, &seen, nullptr);
        if (copiedNodes > maxCopiedNodes) limitHit = true;
        // Body node 0 decides what the instance acts as, see getActualNode. The rest are kept
        // apart in extraNodes_ but still take part in routes and IS links.
        if (i == 0)
            children_.set1Value(0, copy);
        else
            extraNodes_.append(copy);
        addToDict(dict, copied, original, copy);
    }
    enableNotify(notifying);
    updateChildList();
}

void ZvProtoUse::copyRoutes(const SbDict& dict, const SoNodeList& copied) {
    for (int n = 0; n < copied.getLength(); ++n) {
        // The list holds the definition's own nodes; their copies are reached through dict.
        auto* destination = static_cast<ZvNode*>(copied[n]);
        SoFieldList pairs;
        // Source and destination fields alternate in pairs: route 1 is pairs[2] and pairs[3].
        // Asking only for incoming routes meets a route once, at its destination.
        const int count = ZvRoute::getIncoming(destination, pairs);
        for (int r = 0; r < count; ++r) {
            SoField* from = pairs[2 * r];
            SoField* to = pairs[2 * r + 1];
            auto* source = static_cast<SoNode*>(from->getContainer());
            SoNode* sourceCopy = lookUp(dict, source);
            SoNode* destinationCopy = lookUp(dict, destination);
            // A route from a node outside the body has no copied source and is not repeated.
            if (sourceCopy == nullptr || destinationCopy == nullptr) continue;
            ZvRoute::add(sameField(source, from, sourceCopy),
                         sameField(destination, to, destinationCopy), TRUE, TRUE, TRUE);
        }
    }
}

void ZvProtoUse::makeConnections(const SbDict& dict) {
    for (int m = 0; m < definition_->getNumIsMappings(); ++m) {
        SoField* bodyField = nullptr;
        int index = -1;
        definition_->getIsMapping(m, bodyField, index);
        auto* bodyNode = static_cast<SoNode*>(bodyField->getContainer());
        SoNode* copy = lookUp(dict, bodyNode);
        SoField* copiedField = copy != nullptr ? sameField(bodyNode, bodyField, copy) : nullptr;
        SoField* interfaceField = fields_.getField(this, index);
        if (copiedField == nullptr || interfaceField == nullptr) continue;
        int in = FALSE;
        int out = FALSE;
        definition_->getWhichIsMapRoutes(index, in, out);
        const SbBool wasDefault = interfaceField->isDefault();
        const SbBool notifying = copy->enableNotify(FALSE);
        // Both in and out can be set, which links the fields both ways. The interface value is
        // copied to the body field before the link is made, so the two start equal.
        if (in) {
            copiedField->copyFrom(*interfaceField);
            ZvRoute::add(interfaceField, copiedField, FALSE, FALSE, FALSE);
        }
        if (out) ZvRoute::add(copiedField, interfaceField, FALSE, FALSE, FALSE);
        copy->enableNotify(notifying);
        // Linking must not turn a default into a set value.
        interfaceField->setDefault(wasDefault);
    }
}

void ZvProtoUse::setUpFromExternDefinition(ZvProtoDef* definition) {
    if (definition == nullptr || definition_ != nullptr) return;
    // The waiting fields step aside for those of the definition.
    std::vector<std::pair<SbName, SoField*>> waiting;
    std::vector<FieldAccess> waitingAccess;
    for (int i = 0; i < fields_.getNumFields(); ++i) {
        SoField* field = fields_.getField(this, i);
        waiting.push_back({fields_.getFieldName(i), field});
        waitingAccess.push_back(fields_.getFieldAccess(i));
        // Undoes the registration made in copyFieldData, which registers the new fields afresh.
        if (field->isOfType(ZvSFNode::getClassTypeId()))
            unregisterSFNode(static_cast<ZvSFNode*>(field));
        else if (field->isOfType(ZvMFNode::getClassTypeId()))
            unregisterMFNode(static_cast<ZvMFNode*>(field));
    }
    for (auto& [name, field] : waiting) {
        // The extra reference keeps the field alive past removeField, since its value and routes
        // are still needed. The unrefField below releases it, matched or not.
        fields_.refField(field);
        fields_.removeField(name);
    }
    definition_ = definition;
    definition_->ref();
    setUpFromDefinition();
    // Every field that matches by name, type and kind keeps its value and
    // routes; a mismatch drops only that field.
    for (size_t i = 0; i < waiting.size(); ++i) {
        auto& [name, old] = waiting[i];
        const int index = fields_.findFieldByName(name);
        SoField* now = index >= 0 ? fields_.getField(this, index) : nullptr;
        if (now == nullptr || now->getTypeId() != old->getTypeId() ||
            fields_.getFieldAccess(index) != waitingAccess[i]) {
            SoDebugError::postWarning("ZvProtoUse::setUpFromExternDefinition",
                                      "EXTERNPROTO field \"%s\" does not match its PROTO",
                                      name.getString());
        } else {
            // A field still at its default takes the definition's default, which the EXTERNPROTO
            // interface was read without.
            if (!old->isDefault()) now->copyFrom(*old);
            ZvRoute::transfer(old, now, TRUE, TRUE, TRUE);
        }
        fields_.unrefField(old);
    }
    startNotify();
}

SoNode* ZvProtoUse::getActualNode() const {
    // Follows first nodes through nested instances: if A starts with an instance of B, and B with
    // a Shape, the answer is the Shape. Null comes back where a level has no definition or no
    // body.
    const ZvProtoUse* instance = this;
    while (instance->definition_ != nullptr && instance->children_.getNum() > 0) {
        SoNode* first = instance->children_[0];
        if (first == nullptr || !first->isOfType(ZvProtoUse::getClassTypeId())) return first;
        instance = static_cast<const ZvProtoUse*>(first);
    }
    return nullptr;
}

ZvNode::FieldAccess ZvProtoUse::getFieldAccess(const SoField* field) const {
    const int index = fields_.findFieldByPointer(field);
    return index >= 0 ? fields_.getFieldAccess(index) : NO_ACCESS;
}

const char* ZvProtoUse::getFileFormatName() const {
    // The EXTERNPROTO name comes first, so an instance keeps the name it was declared under after
    // its definition arrives.
    if (externDefinition_ != nullptr) return externDefinition_->getProtoName().getString();
    if (definition_ != nullptr) return definition_->getProtoName().getString();
    return "ProtoUse";
}

SbBool ZvProtoUse::isValid(SoNodeList& badNodes, SbStringList& messages) {
    SoNode* actual = getActualNode();
    SbBool ok = TRUE;
    if (actual != nullptr && actual->isOfType(ZvNode::getClassTypeId()))
        ok = static_cast<ZvNode*>(actual)->isValid(badNodes, messages);
    // The base check stands left of the && so that it runs, and can add its messages, even if the
    // actual node has failed.
    return ZvNode::isValid(badNodes, messages) && ok;
}

void ZvProtoUse::getSubNodes(SoNodeList& list) const {
    if (definition_ == nullptr) return;
    if (children_.getNum() > 0 && children_[0] != nullptr) list.append(children_[0]);
    for (int i = 0; i < extraNodes_.getLength(); ++i) list.append(extraNodes_[i]);
}

void ZvProtoUse::searchChildren(SoSearchAction* action) {
    auto* search = action->isOfType(ZvSearchAction::getClassTypeId())
                       ? static_cast<ZvSearchAction*>(action)
                       : nullptr;
    SoChildList* children = getChildren();
    if (search == nullptr || !search->isTraversingNodesInFields() || children == nullptr ||
        action->getCurPathCode() == SoAction::PATH_IN) {
        ZvNode::searchChildren(action);
        return;
    }
    // Child 0 is left out, as are the object slots at the end: with 5 children and 1 slot, last is
    // 3 and children 1 to 3 are searched.
    const int last = children->getLength() - getNumObjectSlots() - 1;
    const int wasLoopPossible = search->isLoopPossible();
    // The interface's nodes may lead back up the path.
    search->setLoopPossible(TRUE);
    for (int i = 1; i <= last && !search->isFound(); ++i) {
        // A node already on the path is skipped, or the search could recurse without end.
        if (search->getCurPath()->containsNode((*children)[i])) continue;
        children->traverse(search, i);
    }
    search->setLoopPossible(wasLoopPossible);
}

SbBool ZvProtoUse::shouldCopyFieldConnection(const SoField* field) const {
    // Engine connections are passed as they are; a connection from another field counts only if
    // ZvRoute knows it as a route.
    if (!field->isConnected() || field->isConnectedFromEngine()) return TRUE;
    SoField* source = nullptr;
    return field->getConnectedField(source) && ZvRoute::isRoute(source, field);
}

ZvNode* ZvProtoUse::replaceForPublish() {
    SoField* field = getField("NimbraPublisherReplacement");
    // Without such a node field the instance stands for itself. With one, the result is the
    // field's value, or null if that is empty or no ZvNode.
    if (field == nullptr || !field->isOfType(ZvSFNode::getClassTypeId())) return this;
    return dynamic_cast<ZvNode*>(static_cast<ZvSFNode*>(field)->getValue());
}

SoNode* ZvProtoUse::addToCopyDict() const {
    // The copy builds its own body: the body nodes are not entered.
    if (SoFieldContainer* existing = checkCopy(this)) return static_cast<SoNode*>(existing);
    auto* copy = new ZvProtoUse;
    // Held across addCopy so that a ref and unref there cannot delete the new node. Its definition
    // and fields come later, in copyContents.
    copy->ref();
    addCopy(this, copy);
    copy->unrefNoDelete();
    return copy;
}

void ZvProtoUse::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    const auto* source = static_cast<const ZvProtoUse*>(from);
    if (source->externDefinition_ != nullptr) {
        externDefinition_ = source->externDefinition_;
        externDefinition_->ref();
    }
    if (source->definition_ != nullptr) {
        definition_ = source->definition_;
        definition_->ref();
        // Runs before ZvNode::copyContents, as the fields must exist before values can be copied
        // into them.
        setUpFromDefinition();
    } else {
        copyFieldData();
        // The source has no body yet, so the copy must wait for the definition too; the destructor
        // takes it off the list.
        if (externDefinition_ != nullptr) externDefinition_->addWaitingInstance(this);
    }
    ZvNode::copyContents(from, copyConnections);
    for (int i = 0; i < fields_.getNumFields(); ++i) {
        SoField* field = fields_.getField(this, i);
        const SbBool wasDefault = field->isDefault();
        // The field is both source and target: its ZvNode values are replaced by deep copies, so
        // the two instances do not share them.
        copyValue(field, field);
        field->setDefault(wasDefault);
    }
}
