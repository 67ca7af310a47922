#pragma once
// Base of every action that walks a scene graph: applying to a node or a
// path, the per-class method table that maps node types to the functions
// doing the action's work, the current path with its path code, and
// termination. Concrete actions derive from it and keep their own tables.

#include <scenecore/SbPList.h>
#include <scenecore/SoLightPath.h>
#include <scenecore/SoType.h>

class SoAction;
class SoNode;
class SoPath;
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

class SoAction {
public:
    enum AppliedCode { APPLIED_NODE = 0, APPLIED_PATH = 1, APPLIED_PATH_LIST = 2 };
    // Where the node at the tail of the current path stands.
    enum PathCode {
        PATH_NONE = 0,   // applied to a node: traverse everything
        PATH_IN = 1,     // on the path with more of it below
        PATH_BELOW = 2,  // at or below the path's tail
        PATH_OFF = 3,    // on no path
    };

    virtual ~SoAction();

    static void initClass();
    // Registers every action class, always in the same order.
    static void initClasses();
    static SoType getClassTypeId() { return classTypeId; }
    virtual SoType getTypeId() const = 0;
    bool isOfType(SoType type) const { return getTypeId().isDerivedFrom(type); }

    virtual void apply(SoNode* node);
    virtual void apply(SoPath* path);

    // Runs this action's method for the node's type.
    void traverse(SoNode* node);
    // A method for node types the action skips.
    static void nullAction(SoAction* action, SoNode* node) {}

    AppliedCode getWhatAppliedTo() const { return appliedCode_; }
    SoNode* getNodeAppliedTo() const { return appliedNode_; }
    SoPath* getPathAppliedTo() const { return appliedPath_; }
    bool hasTerminated() const { return terminated_; }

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

    // Starts the traversal; the default traverses the node.
    virtual void beginTraversal(SoNode* node);
    void setTerminated(bool flag) { terminated_ = flag; }
    void usePathCode(int& numIndices, const int*& indices);
    // Releases what the action was applied to and empties the current path.
    void cleanUp();

    // The root method list; every concrete action's list descends from it.
    static SoActionMethodList* methods;
    // The method list of the concrete class, set by its constructor.
    SoActionMethodList* traversalMethods = nullptr;

private:
    struct AppliedTo {
        AppliedCode code;
        SoNode* node;
        SoPath* path;
        PathCode curPathCode;
    };

    void runApply(AppliedCode code, SoNode* head, SoPath* path);

    static SoType classTypeId;

    AppliedCode appliedCode_ = APPLIED_NODE;
    SoNode* appliedNode_ = nullptr;
    SoPath* appliedPath_ = nullptr;
    PathCode curPathCode_ = PATH_NONE;
    bool isBeingApplied_ = false;
    SoLightPath curPath_;
    SoTempPath* tempPath_ = nullptr;
    bool terminated_ = false;
    int indexHolder_ = 0;
};
