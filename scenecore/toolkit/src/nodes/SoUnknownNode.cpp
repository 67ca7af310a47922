/*
 * Stands in for a node whose class the program does not know, keeping what was read so that it can
 * be written again. Children that were read move to a hidden list, and the visible child list
 * holds at most one substitute, chosen by showAlternate from the fields alternateRep or isA.
 * Writing uses the hidden list, so a substitute child is not written as a child. Copying takes two
 * passes: addToCopyDict registers the copies, then copyContents fills them and chooses the
 * substitute afresh.
 */
#include <scenecore/SoUnknownNode.h>

#include <scenecore/SoChildList.h>
#include <scenecore/SoField.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoSFNode.h>

namespace {
void* createUnknownNode() { return new SoUnknownNode; }
}  // namespace

SoType SoUnknownNode::classTypeId = SoType::badType();

void SoUnknownNode::initClass() {
    // Built as a group, but its type is a plain node's: paths end at it.
    classTypeId = createNodeType(SoNode::getClassTypeId(), "UnknownNode", createUnknownNode);
}

SoUnknownNode::SoUnknownNode()
    : hiddenChildren_(new SoChildList(this)), instanceFieldData_(new SoFieldData) {
    isBuiltIn = FALSE;
}

SoUnknownNode::~SoUnknownNode() {
    delete hiddenChildren_;
    // The fields belong to this one instance, so they are deleted here. The field data must
    // outlive the loop, because it is what finds them.
    for (int i = 0; i < instanceFieldData_->getNumFields(); ++i)
        delete instanceFieldData_->getField(this, i);
    delete instanceFieldData_;
}

bool SoUnknownNode::readInstance(SoInput* in, unsigned short flags) {
    bool ok;
    // A binary file says through bit 2 of the flags whether children follow. A text file does not,
    // so it is read as a group first and set back to a plain node if no child turned up.
    hasChildren_ = !in->isBinary() || (flags & 2) != 0;
    if (hasChildren_) {
        ok = SoGroup::readInstance(in, flags);
        if (!in->isBinary() && getNumChildren() == 0) hasChildren_ = false;
        // What was read is kept hidden, for writing.
        SbBool notifying = enableNotify(FALSE);
        // The copy has to come before the visible list is cleared, or there would be nothing left
        // to keep.
        hiddenChildren_->copy(*children_);
        removeAllChildren();
        enableNotify(notifying);
    } else {
        ok = SoNode::readInstance(in, flags);
    }
    if (ok) showAlternate();
    return ok;
}

// An alternateRep field settles the matter even when it holds no node: isA is then not looked at.
// Notification is off while children change, and each way out restores the earlier setting.
void SoUnknownNode::showAlternate() {
    SbBool notifying = enableNotify(FALSE);
    removeAllChildren();
    SoField* field = getField("alternateRep");
    if (field != nullptr) {
        if (field->isOfType(SoSFNode::getClassTypeId())) {
            if (SoNode* alternate = static_cast<SoSFNode*>(field)->getValue()) addChild(alternate);
        }
        enableNotify(notifying);
        return;
    }
    field = getField("isA");
    if (field == nullptr || !field->isOfType(SoMFString::getClassTypeId())) {
        enableNotify(notifying);
        return;
    }
    const auto* isA = static_cast<SoMFString*>(field);
    SoNode* alternate = nullptr;
    // The first name that can be turned into a node wins. With isA listing "Foo" and "Group" and
    // no type Foo known, a Group is made.
    for (int i = 0; i < isA->getNum() && alternate == nullptr; ++i) {
        SoType type = SoType::fromName(SbName((*isA)[i].getString()));
        if (!type.isBad() && type.canCreateInstance() &&
            type.isDerivedFrom(SoNode::getClassTypeId()))
            alternate = static_cast<SoNode*>(type.createInstance());
    }
    if (alternate != nullptr) {
        // Held during the set-up. The release at the end leaves the node to the child list.
        alternate->ref();
        // Fields the two classes share carry over, with their connections.
        const SoFieldData* fields = getFieldData();
        for (int i = 0; i < fields->getNumFields(); ++i) {
            SoField* mine = fields->getField(this, i);
            SoField* theirs = alternate->getField(fields->getFieldName(i));
            // Defaults are skipped so that the substitute keeps its own, and differing types
            // because copyFrom needs the same kind of field.
            if (mine->isDefault() || theirs == nullptr || theirs->getTypeId() != mine->getTypeId())
                continue;
            theirs->copyFrom(*mine);
            SoField* sourceField;
            SoEngineOutput* sourceOutput;
            if (mine->getConnectedField(sourceField))
                theirs->connectFrom(sourceField);
            else if (mine->getConnectedEngine(sourceOutput))
                theirs->connectFrom(sourceOutput);
        }
        // The substitute shares the hidden children; they are not copied.
        if (alternate->isOfType(SoGroup::getClassTypeId())) {
            auto* group = static_cast<SoGroup*>(alternate);
            for (int i = 0; i < hiddenChildren_->getLength(); ++i)
                group->addChild((*hiddenChildren_)[i]);
        }
        addChild(alternate);
        alternate->unref();
    }
    enableNotify(notifying);
}

void SoUnknownNode::write(SoWriteAction* action) {
    SbBool notifying = enableNotify(FALSE);
    if (hasChildren_)
        writeGroup(action, hiddenChildren_);
    else
        SoNode::write(action);
    enableNotify(notifying);
}

// A node already registered returns its existing copy, so one that is shared in the scene is
// copied once. The hidden children are registered too, since copyContents looks them up.
SoNode* SoUnknownNode::addToCopyDict() const {
    if (SoFieldContainer* existing = checkCopy(this)) return static_cast<SoNode*>(existing);
    auto* copy = new SoUnknownNode;
    copy->ref();
    addCopy(this, copy);
    // Drops the temporary reference without deleting the copy, which has no other owner yet.
    copy->unrefNoDelete();
    for (int i = 0; i < hiddenChildren_->getLength(); ++i) (*hiddenChildren_)[i]->addToCopyDict();
    return copy;
}

void SoUnknownNode::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    const auto* source = static_cast<const SoUnknownNode*>(from);
    className_ = source->className_;
    hasChildren_ = source->hasChildren_;
    copyOverrideFrom(source);
    instanceFieldData_->addCopiesOf(this, source, copyConnections);
    SbName name = source->getName();
    if (!!name) setName(name);
    SbBool notifying = enableNotify(FALSE);
    for (int i = 0; i < source->hiddenChildren_->getLength(); ++i) {
        if (SoFieldContainer* copy = findCopy((*source->hiddenChildren_)[i], copyConnections))
            hiddenChildren_->append(static_cast<SoNode*>(copy));
    }
    enableNotify(notifying);
    // Comes last because it reads both the fields and the hidden children copied above.
    showAlternate();
}
