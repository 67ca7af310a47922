/*
 * Reads the scene file named in a field and acts as a group of the nodes found in it. The file is
 * read when the node itself is read and again whenever the name changes, which a field sensor
 * reports; both ways end in readNamedFile, which replaces the hidden children. The actions then
 * visit those children as a group would. The sensor is detached wherever the name is filled in
 * without a fresh read being wanted.
 */
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoFile.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoPickAction.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "SoGroupCentres.h"

SO_NODE_SOURCE(SoFile, SoNode)

namespace {
// The files being read through File nodes, outermost first: a file that
// includes itself, directly or through others, would be read without end.
std::vector<std::string>& filesBeingRead() {
    // Allocated once and never deleted, so the list is still there however late a File node is
    // read at program exit.
    static auto* chain = new std::vector<std::string>;
    return *chain;
}

// One name per file, however it was reached.
std::string canonicalName(const char* fullName) {
    // Links and dot segments are resolved, so two spellings of one file compare equal. With the
    // error code overload a failure does not throw; the name is then used as given.
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(fullName, error);
    return error ? std::string(fullName) : path.string();
}

// The last child to visit, and whether the action follows a path through the node.
int lastChild(SoAction* action, const SoChildList* children, SoAction::PathCode& code) {
    // On a path the last index is enough, as the children before it may affect the state it sees:
    // for indices 1 and 3 the children 0 to 3 are visited. The indices are used only for PATH_IN.
    // An empty node gives -1, a range without children.
    int numIndices;
    const int* indices;
    code = action->getPathCode(numIndices, indices);
    return code == SoAction::PATH_IN ? indices[numIndices - 1] : children->getLength() - 1;
}
}  // namespace

void SoFile::initClass() { SO_NODE_INIT_CLASS(SoFile, SoNode, "File"); }

SoFile::SoFile()
    : children_(new SoChildList(this)), nameSensor_(new SoFieldSensor(nameChangedCB, this)) {
    SO_NODE_CONSTRUCTOR(SoFile);
    SO_NODE_ADD_FIELD(name, ("<Undefined file>"));
    SO_NODE_IS_BUILT_IN();
    // Priority 0 makes the sensor run at once instead of being queued. It is attached last, when
    // the default name is already in place, so construction does not try to open a file.
    nameSensor_->setPriority(0);
    nameSensor_->attach(&name);
}

SoFile::~SoFile() {
    // The sensor goes first, while the field it is attached to still exists and before the
    // children its callback would change are gone.
    delete nameSensor_;
    delete children_;
}

// ---- reading ----------------------------------------------------------------------

bool SoFile::readInstance(SoInput* in, unsigned short flags) {
    // Otherwise reading the name would set off nameChangedCB, and the file would be read twice,
    // the first time without the input for error messages.
    nameSensor_->detach();
    if (!SoNode::readInstance(in, flags)) {
        readOK_ = FALSE;
    } else if (name.isDefault()) {
        SoReadError::post(in, "\"name\" field of SoFile node was never set");
        readOK_ = FALSE;
    } else {
        readNamedFile(in);
    }
    nameSensor_->attach(&name);
    return readOK_ != FALSE;
}

void SoFile::nameChangedCB(void* data, SoSensor*) {
    static_cast<SoFile*>(data)->readNamedFile(nullptr);
}

void SoFile::readNamedFile(SoInput* errorIn) {
    // The old children go before the file is opened, so a name that cannot be opened leaves the
    // node empty.
    children_->truncate(0);
    readOK_ = TRUE;
    const char* fileName = name.getValue().getString();
    SoInput in;
    if (!in.openFile(fileName, TRUE)) {
        SoReadError::post(errorIn, "Can't open included file \"%s\" in File node", fileName);
        readOK_ = FALSE;
        return;
    }
    std::vector<std::string>& chain = filesBeingRead();
    std::string canonical = canonicalName(in.getCurFileName());
    // If a includes b and b includes a, the chain holds a and b when a turns up again, and that
    // inner node is refused. Two File nodes side by side may name the same file, as the first has
    // left the chain by then.
    if (std::find(chain.begin(), chain.end(), canonical) != chain.end()) {
        SoReadError::post(errorIn, "File node includes \"%s\", which is already being read",
                          fileName);
        readOK_ = FALSE;
        in.closeFile();
        return;
    }
    chain.push_back(canonical);
    for (;;) {
        // Taken before each read, so that a failed read can be told apart from one that got past
        // the faulty part. In the latter case reading goes on, and the good nodes are kept
        // although readOK_ is FALSE.
        const size_t before = in.getNumBytesRead();
        SoNode* node = nullptr;
        if (!SoDB::read(&in, node)) {
            readOK_ = FALSE;
            // A read that consumed nothing would fail the same way again.
            if (in.eof() || in.getNumBytesRead() == before) break;
            continue;
        }
        // A successful read without a node marks the end of the file.
        if (node == nullptr) break;
        children_->append(node);
    }
    chain.pop_back();
    in.closeFile();
}

// ---- actions ----------------------------------------------------------------------

void SoFile::doAction(SoAction* action) {
    SoAction::PathCode code;
    children_->traverse(action, 0, lastChild(action, children_, code));
}

void SoFile::GLRender(SoGLRenderAction* action) { SoFile::doAction(action); }

void SoFile::callback(SoCallbackAction* action) { SoFile::doAction(action); }

void SoFile::handleEvent(SoHandleEventAction* action) { SoFile::doAction(action); }

void SoFile::pick(SoPickAction* action) { SoFile::doAction(action); }

void SoFile::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoAction::PathCode code;
    SoGroupCentres::visitAll(action, children_, 0, lastChild(action, children_, code));
}

void SoFile::getMatrix(SoGetMatrixAction* action) {
    SoAction::PathCode code;
    int last = lastChild(action, children_, code);
    // For other path codes the node adds nothing to the matrix, so the children are passed over.
    if (code == SoAction::PATH_IN || code == SoAction::PATH_OFF)
        children_->traverse(action, 0, last);
}

// ---- copies -----------------------------------------------------------------------

void SoFile::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    // The copy takes the copied children; it does not read the file again.
    nameSensor_->detach();
    SoNode::copyContents(from, copyConnections);
    const auto* source = static_cast<const SoFile*>(from);
    for (int i = 0; i < source->children_->getLength(); ++i) {
        // A child for which findCopy returns nothing is left out.
        if (SoFieldContainer* copy = findCopy((*source->children_)[i], copyConnections))
            children_->append(static_cast<SoNode*>(copy));
    }
    nameSensor_->attach(&name);
}

SoGroup* SoFile::copyChildren() const {
    auto* holder = new SoGroup;
    // The reference keeps the temporary group alive while it is copied; unref then disposes of it,
    // and the originals stay in children_. No reference is taken on the returned copy, so the
    // caller has to take one.
    holder->ref();
    for (int i = 0; i < children_->getLength(); ++i) holder->addChild((*children_)[i]);
    auto* copy = static_cast<SoGroup*>(holder->copy(TRUE));
    holder->unref();
    return copy;
}
