#include <scenecore/SoAction.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoWriteAction.h>

#include "SoCompactPathList.h"

namespace {
void dummyMethod(SoAction*, SoNode*) {}
}  // namespace

// ---- method lists -----------------------------------------------------------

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

    // Along the node types first, then along the action classes.
    SoTypeList nodeTypes;
    SoType::getAllDerivedFrom(SoNode::getClassTypeId(), nodeTypes, true);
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

// ---- enabled elements -------------------------------------------------------

SoEnabledElementsList::SoEnabledElementsList(SoEnabledElementsList* parentList)
    : parent_(parentList) {}

void SoEnabledElementsList::enable(SoType elementType, int stackIndex) {
    if (stackIndex < 0 || elementType.isBad()) return;
    if (stackIndex >= elements_.getLength()) {
        for (int i = elements_.getLength(); i <= stackIndex; ++i)
            elements_.append(SoType::badType());
    }
    SoType current = elements_.get(stackIndex);
    // The most derived class wins the stack.
    if (current == elementType) return;
    if (current.isBad() || elementType.isDerivedFrom(current)) {
        elements_.set(stackIndex, elementType);
        ++counter;
    }
}

const SoTypeList& SoEnabledElementsList::getElements() {
    if (setUpCounter_ == counter) return elements_;
    setUpCounter_ = counter;
    for (SoEnabledElementsList* list = parent_; list != nullptr; list = list->parent_) {
        for (int i = 0; i < list->elements_.getLength(); ++i) {
            SoType type = list->elements_.get(i);
            if (!type.isBad()) enable(type, i);
        }
    }
    // Merging is not a change of its own.
    counter = setUpCounter_;
    return elements_;
}

// ---- classes ----------------------------------------------------------------

void SoAction::initClass() {
    methods = new SoActionMethodList(nullptr);
    enabledElements = new SoEnabledElementsList(nullptr);
    classTypeId = SoType::createType(SoType::badType(), "SoAction");
    enabledElements->enable(SoOverrideElement::getClassTypeId(),
                            SoOverrideElement::getClassStackIndex());
}

void SoAction::initClasses() {
    // One row per class, always in this order.
    SoAction::initClass();
    SoCallbackAction::initClass();
    SoGLRenderAction::initClass();
    SoGetBoundingBoxAction::initClass();
    SoGetMatrixAction::initClass();
    SoHandleEventAction::initClass();
    SoPickAction::initClass();
    SoRayPickAction::initClass();
    SoSearchAction::initClass();
    SoWriteAction::initClass();
}

SoAction::SoAction() : curPath_(32) {}

SoAction::~SoAction() {
    if (tempPath_ != nullptr) tempPath_->unref();
    delete state_;
}

SoEnabledElementsList& SoAction::getEnabledElements() const { return *enabledElements; }

void SoAction::invalidateState() {
    delete state_;
    state_ = nullptr;
}

void SoAction::traverse(SoNode* node) {
    SoActionMethod* method = (*traversalMethods)[SoNode::getActionMethodIndex(node->getTypeId())];
    if (method != nullptr) method(this, node);
}

// ---- applying ---------------------------------------------------------------

SoAction::AppliedTo SoAction::appliedTo() const {
    return {appliedCode_,  appliedNode_,     appliedPath_,           appliedPathList_,
            origPathList_, compactPathList_, lastPathListAppliedTo_, curPathCode_};
}

SoAction::Saved SoAction::beginApply() {
    // A nested apply keeps what the outer one was applied to and where it
    // stood, so that the outer traversal can go on afterwards.
    Saved saved{isBeingApplied_, appliedTo(), SoLightPath(0)};
    if (saved.nested) saved.curPath = curPath_;
    isBeingApplied_ = true;
    terminated_ = false;
    return saved;
}

void SoAction::endApply(const Saved& saved) {
    if (saved.nested) {
        const AppliedTo& a = saved.appliedTo;
        appliedCode_ = a.code;
        appliedNode_ = a.node;
        appliedPath_ = a.path;
        appliedPathList_ = a.pathList;
        origPathList_ = a.origPathList;
        compactPathList_ = a.compactPathList;
        lastPathListAppliedTo_ = a.lastPathListAppliedTo;
        curPathCode_ = a.curPathCode;
        curPath_ = saved.curPath;
    }
    isBeingApplied_ = saved.nested;
}

void SoAction::apply(SoNode* node) {
    if (node != nullptr) runApply(APPLIED_NODE, node, nullptr);
}

void SoAction::apply(SoPath* path) {
    if (path != nullptr) runApply(APPLIED_PATH, path->getHead(), path);
}

void SoAction::runApply(AppliedCode code, SoNode* head, SoPath* path) {
    Saved saved = beginApply();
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
    setUpState(saved.nested);
    if (head != nullptr) beginTraversal(head);
    cleanUp();
    endApply(saved);
}

void SoAction::apply(const SoPathList& pathList, SbBool obeysRules) {
    // Paths without a head have nothing to traverse.
    SoPathList usable;
    bool allUsable = true;
    for (int i = 0; i < pathList.getLength(); ++i) {
        SoPath* path = pathList[i];
        if (path != nullptr && path->getHead() != nullptr)
            usable.append(path);
        else
            allUsable = false;
    }
    if (usable.getLength() == 0) return;
    if (obeysRules) {
        applyOneHead(allUsable ? pathList : usable, pathList, TRUE);
        return;
    }
    usable.sort();
    usable.uniquify();
    if (usable[0]->getHead() == usable[usable.getLength() - 1]->getHead())
        applyOneHead(usable, pathList, TRUE);
    else
        splitPathList(usable, pathList);
}

void SoAction::splitPathList(const SoPathList& sortedList, const SoPathList& origList) {
    // Each run of one head is applied in turn; only the last is told it is last.
    int numPaths = sortedList.getLength();
    int start = 0;
    for (int i = 1; i <= numPaths; ++i) {
        if (i < numPaths && sortedList[i]->getHead() == sortedList[start]->getHead()) continue;
        SoPathList run(i - start);
        for (int j = start; j < i; ++j) run.append(sortedList[j]);
        applyOneHead(run, origList, i == numPaths);
        start = i;
    }
}

void SoAction::applyOneHead(const SoPathList& list, const SoPathList& origList, SbBool isLast) {
    Saved saved = beginApply();
    appliedCode_ = APPLIED_PATH_LIST;
    appliedPathList_ = &list;
    origPathList_ = &origList;
    lastPathListAppliedTo_ = isLast;
    SoNode* head = list[0]->getHead();
    curPath_.setHead(head);
    setUpState(saved.nested);
    // Without the child-index tree, the head's graph is traversed whole.
    SoCompactPathList* compact = shouldCompactPathLists() ? new SoCompactPathList(list) : nullptr;
    compactPathList_ = compact;
    curPathCode_ = compact == nullptr || list[0]->getFullLength() == 1 ? PATH_BELOW : PATH_IN;
    beginTraversal(head);
    cleanUp();
    compactPathList_ = nullptr;
    delete compact;
    endApply(saved);
}

void SoAction::setUpState(bool nested) {
    traversalMethods->setUp();
    const SoTypeList& elements = getEnabledElements().getElements();
    if (state_ != nullptr && enabledElementsCounter_ == SoEnabledElementsList::getCounter()) return;
    // The outer traversal of a nested apply still stands in its state.
    if (state_ != nullptr && nested) return;
    delete state_;
    state_ = new SoState(this, elements);
    enabledElementsCounter_ = SoEnabledElementsList::getCounter();
}

void SoAction::beginTraversal(SoNode* node) { traverse(node); }

void SoAction::cleanUp() {
    if (appliedCode_ == APPLIED_NODE && appliedNode_ != nullptr) {
        appliedNode_->unref();
        appliedNode_ = nullptr;
    } else if (appliedCode_ == APPLIED_PATH && appliedPath_ != nullptr) {
        appliedPath_->unref();
        appliedPath_ = nullptr;
    } else if (appliedCode_ == APPLIED_PATH_LIST) {
        appliedPathList_ = nullptr;
    }
    curPath_.truncate(0);
    if (tempPath_ != nullptr) tempPath_->truncate(0);
}

// ---- the current path ---------------------------------------------------------

SoAction::PathCode SoAction::getPathCode(int& numIndices, const int*& indices) {
    if (curPathCode_ == PATH_IN) usePathCode(numIndices, indices);
    return curPathCode_;
}

void SoAction::usePathCode(int& numIndices, const int*& indices) {
    if (appliedCode_ == APPLIED_PATH_LIST) {
        compactPathList_->getChildren(numIndices, indices);
        return;
    }
    numIndices = 1;
    indexHolder_ = appliedPath_->getIndex(curPath_.getFullLength());
    indices = &indexHolder_;
}

void SoAction::pushCurPath(int childIndex) {
    curPath_.append(childIndex);
    if (curPathCode_ != PATH_IN) return;
    if (appliedCode_ == APPLIED_PATH_LIST) {
        int numBelow = compactPathList_->push(childIndex);
        curPathCode_ = numBelow < 0 ? PATH_OFF : numBelow > 0 ? PATH_IN : PATH_BELOW;
        return;
    }
    // Applied to a path: the same node object, not merely the same index.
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
    if (appliedCode_ == APPLIED_PATH_LIST && prevCode == PATH_IN) compactPathList_->pop();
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
