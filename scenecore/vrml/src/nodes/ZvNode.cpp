/*
 * Gives VRML nodes their shared behaviour for naming, change reports, reading, writing and
 * copying. Reading runs with notification off and ends by rebuilding the child list, as do copying
 * and setObject(). Writing takes two passes over the same write() method: the first counts
 * references and collects routes and extension definitions, the second prints header, fields and
 * footer. Copying also has two steps: addToCopyDict() enters empty copies, then copyContents()
 * fills them. Name, field and object changes are reported to ZvDB only while notification is
 * enabled.
 */
#include <scenecore/ZvNode.h>

#include <scenecore/JwObject.h>
#include <scenecore/SbPList.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoFields.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvSFNode.h>
#include <scenecore/ZvWriteAction.h>

#include <cinttypes>
#include <cstdio>

SO_NODE_ABSTRACT_SOURCE(ZvNode, SoNode);

void ZvNode::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(ZvNode, SoNode, "Node");
    // The action calls plain functions, so countS() casts the node and the action back and
    // forwards to count().
    ZvCountAction::addMethod(classTypeId, countS);
}

ZvNode::ZvNode() {
    SO_NODE_CONSTRUCTOR(ZvNode);
    isBuiltIn = TRUE;
}

ZvNode::~ZvNode() {
    delete children_;
    children_ = nullptr;
    if (object_ != nullptr) {
        // The object outlives this node only in undo records: it must not
        // point back here.
        if (object_->getNode() == this) object_->setNode(nullptr);
        // Gives back the reference that setObject() took.
        object_->unref();
    }
}

// Routes at both ends of each field are removed while the fields still exist; the base class
// destroys the node only after that.
void ZvNode::destroy() {
    if (const SoFieldData* data = getFieldData()) {
        const int announcing = ZvRoute::isCallbackFlag();
        // Route callbacks are off during the removal, and the earlier setting is put back
        // afterwards, whether it was on or off.
        ZvRoute::setCallbackFlag(FALSE);
        for (int i = 0; i < data->getNumFields(); ++i) {
            SoField* field = data->getField(this, i);
            SoFieldList ends;
            ZvRoute::getIncoming(field, ends);
            for (int e = 0; e < ends.getLength(); ++e) ZvRoute::remove(ends[e], field);
            // Cleared before reuse, so that incoming ends are not taken for outgoing ones in the
            // second loop.
            ends.truncate(0);
            ZvRoute::getOutgoing(field, ends);
            for (int e = 0; e < ends.getLength(); ++e) ZvRoute::remove(field, ends[e]);
        }
        ZvRoute::setCallbackFlag(announcing);
    }
    SoNode::destroy();
}

// The list owns its records. It is emptied after the deletes so that no stale pointers stay in it.
void ZvNode::freeChangeList(SbPList& changes) {
    for (int i = 0; i < changes.getLength(); ++i)
        delete static_cast<ZvNodeChangeData*>(changes.get(i));
    changes.truncate(0);
}

// ---- naming and notification ----

void ZvNode::setName(const SbName& name) {
    // A name that is not an identifier is dropped silently and the old one stays. An empty name
    // passes.
    if (name.getLength() > 0 && !ZvDB::isIdentifier(SbString(name.getString()))) return;
    // Asked once, so that a BEFORE_RENAME is matched by an AFTER_RENAME even if a callback
    // switches notification.
    const SbBool announce = isNotifyEnabled();
    ZvDBChangeData data;
    data.node = this;
    if (announce) {
        data.type = ZvDBChangeData::BEFORE_RENAME;
        ZvDB::invokeChangeCallbacks(&data);
    }
    SoNode::setName(name);
    if (announce) {
        data.type = ZvDBChangeData::AFTER_RENAME;
        ZvDB::invokeChangeCallbacks(&data);
    }
}

void ZvNode::startNotify() {
    if (isNotifyEnabled()) SoNode::startNotify();
}

void ZvNode::notify(SoNotList* list) {
    const SoNotRec* last = list->getLastRec();
    // A last record of type CONTAINER means that the change came through one of this node's own
    // fields, not up from a child. Just those fields are recorded as changed; the notification
    // goes on to the base class either way.
    if (last != nullptr && last->getType() == SoNotRec::CONTAINER &&
        list->getLastField() != nullptr && isNotifyEnabled())
        ZvDB::addChangedField(list->getLastField());
    SoNode::notify(list);
}

void ZvNode::setObject(JwObject* object) {
    // The new object is referenced before the old one is released. If both are the same and this
    // node holds the sole reference, the count goes 1, 2, 1 and the object survives.
    if (object != nullptr) object->ref();
    if (isNotifyEnabled()) {
        ZvDBChangeData data;
        data.type = ZvDBChangeData::OBJECT_SET;
        data.node = this;
        // Callbacks run before the swap, so they still find the old object in place.
        ZvDB::invokeChangeCallbacks(&data);
    }
    if (object_ != nullptr) {
        // The back pointer is cleared only if it still names this node and the object is really
        // being replaced.
        if (object_->getNode() == this && object != object_) object_->setNode(nullptr);
        object_->unref();
    }
    object_ = object;
    updateChildList();
}

SbBool ZvNode::isValid(SoNodeList&, SbStringList&) { return TRUE; }

// ---- fields ----

SbBool ZvNode::areAllDefaultFlagsTrue() const {
    const SoFieldData* data = getFieldData();
    if (data == nullptr) return TRUE;
    for (int i = 0; i < data->getNumFields(); ++i)
        if (!data->getField(this, i)->isDefault()) return FALSE;
    return TRUE;
}

// Looks in both directions: a field that receives a value and a field that feeds another one both
// count.
SbBool ZvNode::hasConnections() const {
    const SoFieldData* data = getFieldData();
    if (data == nullptr) return FALSE;
    for (int i = 0; i < data->getNumFields(); ++i) {
        SoField* field = data->getField(this, i);
        SoFieldList forward;
        if (field->isConnected() || field->getForwardConnections(forward) > 0) return TRUE;
    }
    return FALSE;
}

// Empties the field without telling its auditors, then restores the notification setting it found.
void ZvNode::emptyField(SoMField* field) {
    if (field == nullptr) return;
    const SbBool notifying = field->enableNotify(FALSE);
    field->setNum(0);
    // Set after the values are removed, so that the edit cannot leave the field marked as changed.
    field->setDefault(TRUE);
    field->enableNotify(notifying);
}

// Connects the fields both ways, so that a change to either one reaches the other. Both are silent
// while the loop is being closed, and each gets its own earlier setting back.
void ZvNode::syncFields(SoField* a, SoField* b) {
    if (a == nullptr || b == nullptr) return;
    const SbBool notifyA = a->enableNotify(FALSE);
    const SbBool notifyB = b->enableNotify(FALSE);
    a->connectFrom(b);
    b->connectFrom(a);
    a->enableNotify(notifyA);
    b->enableNotify(notifyB);
}

// ---- reading ----

bool ZvNode::readInstance(SoInput* in, unsigned short flags) {
    // Keeps the fields quiet while they are filled. The child list below is rebuilt even after a
    // failed read, so it matches whatever values did arrive.
    const SbBool notifying = enableNotify(FALSE);
    const SbBool ok = readInstance2(in, flags, TRUE);
    enableNotify(notifying);
    // The values read are the children from now on.
    updateChildList();
    return ok != FALSE;
}

SbBool ZvNode::readInstance2(SoInput* in, unsigned short, SbBool strict) {
    const SoFieldData* data = getFieldData();
    for (bool first = true;; first = false) {
        SbName name;
        // The end of the node shows up as a missing or empty name. What stands there instead, such
        // as a closing brace, is left to the caller.
        if (!in->read(name, TRUE) || !name) return TRUE;
        // Statements may stand between fields and are tried first, so these three words cannot
        // serve as field names here.
        if (name == "ROUTE" || name == "PROTO" || name == "EXTERNPROTO") {
            if (!readStatement(in, name)) return FALSE;
            continue;
        }
        SbBool found = FALSE;
        // Two answers come back: the return value tells whether reading went well, and found tells
        // whether the name was a field at all.
        if (data != nullptr && !data->read(in, this, name, found)) return FALSE;
        if (found) continue;
        if (strict || first) {
            SoReadError::post(in, "Unknown field \"%s\"", name.getString());
            return FALSE;
        }
        // The Script node reads its declarations after the fields.
        in->putBack(name.getString());
        return TRUE;
    }
}

SbBool ZvNode::readStatement(SoInput* in, const SbName& keyword) {
    if (keyword == "ROUTE") return ZvRoute::read(in);
    if (keyword == "PROTO") return ZvProtoDef::read(in);
    if (keyword == "EXTERNPROTO") return ZvExternProtoDef::read(in);
    SoReadError::post(in, "Cannot read %s statement here", keyword.getString());
    return FALSE;
}

// ---- writing ----

void ZvNode::write(SoWriteAction* action) {
    SoOutput* out = action->getOutput();
    // The counting pass must come first: the writing pass relies on its counts to choose between a
    // full definition and a reference.
    if (out->getStage() == SoOutput::COUNT_REFS) {
        addWriteReference(out, false);
        countExtensionDefinition(out);
        return;
    }
    // A TRUE result means that the header was a reference to a node already written, which has
    // neither fields nor footer.
    if (writeHeader(out)) return;
    if (const SoFieldData* data = getFieldData()) data->write(out, this);
    writeFooter(out);
}

void ZvNode::addWriteReference(SoOutput* out, bool isFromField) {
    // Read before the base call, which counts the node and would change the answer.
    const bool counted = countedInThisWrite();
    SoNode::addWriteReference(out, isFromField);
    // A node used in several places is counted several times, but its routes are collected on the
    // first count alone.
    if (!isFromField && !counted) addRoutesToWrite(out);
}

void ZvNode::countExtensionDefinition(SoOutput* out) {
    ZvFileContext* context = ZvWriteAction::getCurrentContext();
    if (context == nullptr || !ZvDB::isExtensionNodeType(getTypeId())) return;
    // The file declares the type unless the world defines it itself.
    ZvProtoDef* definition = ZvDB::getExtensionNodeProtoDef(getTypeId());
    // A definition of the same name in the world takes precedence, and the extension's own is then
    // not written.
    if (definition != nullptr &&
        context->findProtoDefinition(definition->getProtoName()) == nullptr)
        definition->writeInstance(out);
}

void ZvNode::addRoutesToWrite(SoOutput* out) {
    const SoFieldData* data = getFieldData();
    if (data == nullptr || !ZvWriteAction::isActive()) return;
    for (int i = 0; i < data->getNumFields(); ++i) {
        SoField* field = data->getField(this, i);
        // Looks at incoming connections only, so a route is collected at its receiving end and not
        // a second time at its source.
        if (field->isConnected()) ZvWriteAction::saveRoutes(field, out);
    }
}

SbBool ZvNode::writeHeader(SoOutput* out) {
    const int level = out->getIndentLevel();
    // ZvMFNode::writeValue() asks for this when the node follows a field name on the same line.
    if (noIndent_) out->setIndentLevel(0);
    const SbBool isUse = SoBase::writeHeader(out, FALSE, FALSE);
    if (noIndent_) {
        // The header follows a field name; the body keeps its own depth.
        out->setIndentLevel(level + out->getIndentLevel());
        // The request holds for one header, so the next write of this node indents normally.
        noIndent_ = FALSE;
    }
    // The note is a # comment line, so it is written in text files only, and at the full
    // definition rather than at later uses.
    if (writeObjectAnnotation && !isUse && !out->isBinary() && object_ != nullptr) {
        out->indent();
        // A 64-bit number has at most 20 decimal digits, so 32 characters leave room for the
        // terminator.
        char address[32];
        std::snprintf(address, sizeof address, "%" PRIu64,
                      static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object_)));
        SbString line("# ");
        line += object_->getTypeId().getName().getString();
        line += " \"";
        line += object_->getName().getString();
        line += "\" ";
        line += address;
        line += "\n";
        out->write(line.getString());
    }
    return isUse;
}

// ---- copying ----

SoNode* ZvNode::addToCopyDict() const {
    // A node already entered is not entered again, which also ends the recursion when nodes are
    // shared or form a cycle.
    if (SoFieldContainer* existing = checkCopy(this)) return static_cast<SoNode*>(existing);
    auto* copy = static_cast<SoNode*>(getTypeId().createInstance());
    if (copy == nullptr) return nullptr;
    // The temporary reference keeps the new copy alive while it is entered in the dictionary.
    // unrefNoDelete() then takes it back without destroying the copy, even at zero.
    copy->ref();
    // Entered before its values are visited, so that a value leading back to this node finds the
    // copy.
    addCopy(this, copy);
    copy->unrefNoDelete();
    // Node values are entered only as deep as the copy goes.
    const SoFieldData* data = getFieldData();
    for (int i = 0; data != nullptr && i < data->getNumFields(); ++i) {
        SoField* field = data->getField(this, i);
        if (field->isOfType(SoSFNode::getClassTypeId())) {
            // Values left out here have no entry in the dictionary, and the copied field then
            // keeps pointing at the original nodes.
            if (!ZvSFNode::shouldCopyNodes()) continue;
            auto* single = static_cast<SoSFNode*>(field);
            single->evaluate();
            if (SoNode* value = single->getValue()) value->addToCopyDict();
        } else if (field->isOfType(SoMFNode::getClassTypeId())) {
            if (!ZvMFNode::shouldCopyNodes()) continue;
            auto* multiple = static_cast<SoMFNode*>(field);
            multiple->evaluate();
            for (int j = 0; j < multiple->getNum(); ++j)
                if (SoNode* value = (*multiple)[j]) value->addToCopyDict();
        }
    }
    return copy;
}

void ZvNode::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    SoNode::copyContents(from, copyConnections);
    const auto* source = static_cast<const ZvNode*>(from);
    // An object that the copy already has is kept.
    if (object_ == nullptr && source->object_ != nullptr)
        setObject(source->object_->createCopy(this));
    // A copy is whole at once, not after the delay queue has run.
    updateChildList();
}

void ZvNode::copyNonNodeFieldValues(const ZvNode* from, SbBool copyConnections) {
    const SoFieldData* data = getFieldData();
    if (from == nullptr || data == nullptr) return;
    // Node-valued fields keep their values: marked default, overlay skips them.
    SoFieldList marked;
    auto markNodeFields = [&marked](const ZvNode* node) {
        const SoFieldData* fields = node->getFieldData();
        for (int i = 0; fields != nullptr && i < fields->getNumFields(); ++i) {
            SoField* field = fields->getField(node, i);
            const bool nodeField = field->isOfType(ZvSFNode::getClassTypeId()) ||
                                   field->isOfType(ZvMFNode::getClassTypeId());
            // Fields that were already default are not recorded, so the loop at the end clears
            // just the flags that were set here.
            if (nodeField && !field->isDefault()) {
                field->setDefault(TRUE);
                marked.append(field);
            }
        }
    };
    markNodeFields(this);
    // The source is marked as well, although it is const here, so its flags have to be restored
    // along with this node's.
    markNodeFields(from);
    data->overlay(this, from, copyConnections);
    for (int i = 0; i < marked.getLength(); ++i) marked[i]->setDefault(FALSE);
}

// ---- counting ----

void ZvNode::countS(SoAction* action, SoNode* node) {
    static_cast<ZvNode*>(node)->count(static_cast<ZvCountAction*>(action));
}
