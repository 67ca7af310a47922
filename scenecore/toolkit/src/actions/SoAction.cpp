#include <scenecore/SoAction.h>

#include <scenecore/SoChildList.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoWriteAction.h>

SoType SoAction::classTypeId = SoType::badType();
SoActionMethodList* SoAction::methods = nullptr;

namespace {
void dummyMethod(SoAction*, SoNode*) {}
}  // namespace

SoActionMethodList::SoActionMethodList(SoActionMethodList* parentList) : parent_(parentList) {}

void SoActionMethodList::addMethod(SoType nodeType, SoActionMethod* method) {
    (*this)[SoNode::getActionMethodIndex(nodeType)] = method;
    numValidTypes_ = 0;
}

SoActionMethod* SoActionMethodList::parentMethod(SoType type) {
    for (SoType t = type; !t.isBad(); t = t.getParent()) {
        SoActionMethod* method = (*this)[SoNode::getActionMethodIndex(t)];
        if (method != nullptr) return method;
        if (t == SoNode::getClassTypeId()) break;
    }
    return nullptr;
}

void SoActionMethodList::setUp() {
    if (numValidTypes_ == SoType::getNumTypes()) return;
    int nodeIndex = SoNode::getActionMethodIndex(SoNode::getClassTypeId());
    if ((*this)[nodeIndex] == nullptr) (*this)[nodeIndex] = dummyMethod;

    SoTypeList nodeTypes;
    SoType::getAllDerivedFrom(SoNode::getClassTypeId(), nodeTypes);
    for (int i = 0; i < nodeTypes.getLength(); ++i) {
        int index = SoNode::getActionMethodIndex(nodeTypes.get(i));
        if ((*this)[index] == nullptr) (*this)[index] = parentMethod(nodeTypes.get(i));
    }

    if (parent_ != nullptr) {
        parent_->setUp();
        for (int i = 0; i < getLength(); ++i) {
            if ((*this)[i] == dummyMethod && i < parent_->getLength()) (*this)[i] = (*parent_)[i];
        }
    }
    numValidTypes_ = SoType::getNumTypes();
}

void SoAction::initClass() {
    methods = new SoActionMethodList(nullptr);
    classTypeId = SoType::createType(SoType::badType(), "SoAction");
}

void SoAction::initClasses() {
    // One row per class; the traversal layer adds its actions before the
    // write action.
    SoAction::initClass();
    SoWriteAction::initClass();
}

SoAction::SoAction() : curPath_(32) {}

SoAction::~SoAction() {
    if (tempPath_ != nullptr) tempPath_->unref();
}

void SoAction::traverse(SoNode* node) {
    SoActionMethod* method = (*traversalMethods)[SoNode::getActionMethodIndex(node->getTypeId())];
    if (method != nullptr) method(this, node);
}

void SoAction::apply(SoNode* node) { runApply(APPLIED_NODE, node, nullptr); }

void SoAction::apply(SoPath* path) { runApply(APPLIED_PATH, path->getHead(), path); }

void SoAction::runApply(AppliedCode code, SoNode* head, SoPath* path) {
    // A nested apply saves what the outer one was applied to and where it
    // stood, so the outer traversal can go on afterwards.
    bool nested = isBeingApplied_;
    AppliedTo saved{appliedCode_, appliedNode_, appliedPath_, curPathCode_};
    SoLightPath savedPath(0);
    if (nested) savedPath = curPath_;

    isBeingApplied_ = true;
    appliedCode_ = code;
    if (code == APPLIED_NODE) {
        appliedNode_ = head;
        head->ref();
        curPathCode_ = PATH_NONE;
    } else {
        appliedPath_ = path;
        path->ref();
        curPathCode_ = path->getFullLength() == 1 ? PATH_BELOW : PATH_IN;
    }
    curPath_.setHead(head);
    terminated_ = false;
    traversalMethods->setUp();
    if (head != nullptr) beginTraversal(head);
    cleanUp();

    if (nested) {
        appliedCode_ = saved.code;
        appliedNode_ = saved.node;
        appliedPath_ = saved.path;
        curPathCode_ = saved.curPathCode;
        curPath_ = savedPath;
    }
    isBeingApplied_ = nested;
}

void SoAction::beginTraversal(SoNode* node) { traverse(node); }

void SoAction::cleanUp() {
    if (appliedCode_ == APPLIED_NODE && appliedNode_ != nullptr) {
        appliedNode_->unref();
        appliedNode_ = nullptr;
    } else if (appliedCode_ == APPLIED_PATH && appliedPath_ != nullptr) {
        appliedPath_->unref();
        appliedPath_ = nullptr;
    }
    curPath_.truncate(0);
    if (tempPath_ != nullptr) tempPath_->truncate(0);
}

SoAction::PathCode SoAction::getPathCode(int& numIndices, const int*& indices) {
    if (curPathCode_ == PATH_IN) usePathCode(numIndices, indices);
    return curPathCode_;
}

void SoAction::usePathCode(int& numIndices, const int*& indices) {
    numIndices = 1;
    indexHolder_ = appliedPath_->getIndex(curPath_.getFullLength());
    indices = &indexHolder_;
}

void SoAction::pushCurPath(int childIndex) {
    curPath_.append(childIndex);
    if (curPathCode_ != PATH_IN || appliedCode_ != APPLIED_PATH) return;
    int p = curPath_.getFullLength() - 1;
    SoChildList* children = appliedPath_->getNode(p - 1)->getChildren();
    SoNode* reached = children != nullptr && childIndex >= 0 && childIndex < children->getLength()
                          ? (*children)[childIndex]
                          : nullptr;
    if (appliedPath_->getNode(p) != reached)
        curPathCode_ = PATH_OFF;
    else if (curPath_.getFullLength() == appliedPath_->getFullLength())
        curPathCode_ = PATH_BELOW;
}

void SoAction::popCurPath(PathCode prevCode) {
    curPath_.pop();
    curPathCode_ = prevCode;
}

SoNode* SoAction::getCurPathTail() { return curPath_.getTail(); }

const SoPath* SoAction::getCurPath() {
    if (tempPath_ == nullptr) {
        tempPath_ = new SoTempPath(32);
        tempPath_->ref();
    }
    curPath_.makeTempPath(tempPath_);
    return tempPath_;
}
