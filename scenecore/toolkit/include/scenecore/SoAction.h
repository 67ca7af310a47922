#pragma once
// Base of every action that walks a scene graph: applying to a node, a path
// or a list of paths, the per-class method table that maps node types to the
// functions doing the action's work, the per-class list of state elements the
// traversal state holds, the current path with its path code, and
// termination. Concrete actions derive from it and keep their own tables.

#include <scenecore/SbBasic.h>
#include <scenecore/SbPList.h>
#include <scenecore/SoLightPath.h>
#include <scenecore/SoType.h>

class SoAction;
class SoCompactPathList;
class SoNode;
class SoPath;
class SoPathList;
class SoState;
class SoTempPath;

using SoActionMethod = void(SoAction* action, SoNode* node);

// Node type -> method, indexed by the node type's action-method index.
// Entries left empty inherit along the node types, then from the parent
// action class's list.
class SoActionMethodList : public SbPList {
public:
    explicit SoActionMethodList(SoActionMethodList* parentList);

    void addMethod(SoType nodeType, SoActionMethod* method);
    // Completes the table; redone whenever types or methods were added.
    void setUp();
    SoActionMethod*& operator[](int index) {
        return reinterpret_cast<SoActionMethod*&>(SbPList::operator[](index));
    }

private:
    SoActionMethod* parentMethod(SoType type);

    SoActionMethodList* parent_;
    int numValidTypes_ = 0;
};

// Element type per stack index that an action class's state must hold,
// merged with the parent classes' lists. The most derived class enabled at
// a stack wins, whatever the order of the calls.
class SoEnabledElementsList {
public:
    explicit SoEnabledElementsList(SoEnabledElementsList* parentList);

    void enable(SoType elementType, int stackIndex);
    // This list merged with its parents'.
    const SoTypeList& getElements();
    // Changes with every effective enable anywhere.
    static int getCounter() { return counter; }

private:
    static inline int counter = 0;

    int setUpCounter_ = -1;
    SoTypeList elements_;
    SoEnabledElementsList* parent_;
};

class SoAction {
public:
    enum AppliedCode { APPLIED_NODE = 0, APPLIED_PATH = 1, APPLIED_PATH_LIST = 2 };
    // Where the node at the tail of the current path stands.
    enum PathCode {
        PATH_NONE = 0,   // applied to a node: traverse everything
        PATH_IN = 1,     // on a path with more of it below
        PATH_BELOW = 2,  // at or below a path's tail
        PATH_OFF = 3,    // on no path
    };

    virtual ~SoAction();
    SoAction(const SoAction&) = delete;
    SoAction& operator=(const SoAction&) = delete;

    static void initClass();
    // Registers every action class, always in the same order.
    static void initClasses();
    static SoType getClassTypeId() { return classTypeId; }
    virtual SoType getTypeId() const = 0;
    bool isOfType(SoType type) const { return getTypeId().isDerivedFrom(type); }

    // Paths of several heads are applied one head after another. With
    // obeysRules the caller promises a sorted list of one head in which no
    // path extends another.
    virtual void apply(const SoPathList& pathList, SbBool obeysRules = FALSE);
    virtual void apply(SoPath* path);
    virtual void apply(SoNode* node);
    // Drops the state, so that the next apply builds a new one.
    virtual void invalidateState();

    // Runs this action's method for the node's type.
    void traverse(SoNode* node);
    // A method for node types the action skips.
    static void nullAction(SoAction* action, SoNode* node) {}

    AppliedCode getWhatAppliedTo() const { return appliedCode_; }
    SoNode* getNodeAppliedTo() const { return appliedNode_; }
    SoPath* getPathAppliedTo() const { return appliedPath_; }
    // The one-head run being traversed, and the list the caller passed.
    const SoPathList* getPathListAppliedTo() const { return appliedPathList_; }
    const SoPathList* getOriginalPathListAppliedTo() const { return origPathList_; }
    SbBool isLastPathListAppliedTo() const { return lastPathListAppliedTo_; }
    SoState* getState() const { return state_; }
    bool hasTerminated() const { return terminated_; }
    // Whether an apply is under way (nodes are being traversed).
    bool isBeingApplied() const { return isBeingApplied_; }

    PathCode getCurPathCode() const { return curPathCode_; }
    // The path code; in a path also the children to follow (in order).
    PathCode getPathCode(int& numIndices, const int*& indices);
    void pushCurPath(int childIndex);
    void popCurPath(PathCode prevCode);
    // A placeholder index for visiting children without following paths.
    void pushCurPath() { curPath_.push(); }
    void popPushCurPath(int childIndex) { curPath_.setTail(childIndex); }
    void popCurPath() { curPath_.pop(); }
    virtual SoNode* getCurPathTail();
    // The current path as a path object; reused by later calls, holds no references.
    const SoPath* getCurPath();

protected:
    SoAction();

    // The class's enabled elements; each concrete class answers its own.
    virtual SoEnabledElementsList& getEnabledElements() const;
    // Starts the traversal; the default traverses the node.
    virtual void beginTraversal(SoNode* node);
    // Whether path lists are turned into a child-index tree before traversal.
    virtual SbBool shouldCompactPathLists() const { return TRUE; }
    void setTerminated(bool flag) { terminated_ = flag; }
    void usePathCode(int& numIndices, const int*& indices);
    // Releases what the action was applied to and empties the current path.
    void cleanUp();

    // The root lists; every concrete action's lists descend from them.
    static inline SoActionMethodList* methods = nullptr;
    static inline SoEnabledElementsList* enabledElements = nullptr;
    // The method list of the concrete class, set by its constructor.
    SoActionMethodList* traversalMethods = nullptr;

private:
    // What an apply is applied to: a nested apply keeps the outer one's aside.
    struct AppliedTo {
        AppliedCode code;
        SoNode* node;
        SoPath* path;
        const SoPathList* pathList;
        const SoPathList* origPathList;
        SoCompactPathList* compactPathList;
        SbBool lastPathListAppliedTo;
        PathCode curPathCode;
    };
    // Everything a nested apply must give back to the outer traversal.
    struct Saved {
        bool nested;
        AppliedTo appliedTo;
        SoLightPath curPath;
    };

    Saved beginApply();
    void endApply(const Saved& saved);
    AppliedTo appliedTo() const;
    void runApply(AppliedCode code, SoNode* head, SoPath* path);
    // One run of paths with one head.
    void applyOneHead(const SoPathList& list, const SoPathList& origList, SbBool isLast);
    void splitPathList(const SoPathList& sortedList, const SoPathList& origList);
    // Builds or keeps the state, after completing the method table.
    void setUpState(bool nested);

    static inline SoType classTypeId = SoType::badType();

    SoState* state_ = nullptr;
    AppliedCode appliedCode_ = APPLIED_NODE;
    SoNode* appliedNode_ = nullptr;
    SoPath* appliedPath_ = nullptr;
    const SoPathList* appliedPathList_ = nullptr;
    const SoPathList* origPathList_ = nullptr;
    SoCompactPathList* compactPathList_ = nullptr;
    SbBool lastPathListAppliedTo_ = FALSE;
    PathCode curPathCode_ = PATH_NONE;
    bool isBeingApplied_ = false;
    SoLightPath curPath_;
    SoTempPath* tempPath_ = nullptr;
    int enabledElementsCounter_ = -1;
    bool terminated_ = false;
    int indexHolder_ = 0;
};
