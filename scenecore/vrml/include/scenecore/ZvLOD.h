#pragma once
// The VRML97 LOD node: shows one of its levels. While active, rendering
// picks the level from the viewer's distance; while inactive, the editor
// chooses it with setLevel. The level-change callback tells the editor.

#include <scenecore/SoMFFloat.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvMFNode.h>

class SoState;

class ZvLOD : public ZvBaseGroup {
    SO_NODE_HEADER(ZvLOD);

public:
    using LevelCB = void(void* userData, ZvLOD* lod);

    static void initClass();
    ZvLOD();

    SoSFVec3f center;
    SoMFFloat range;
    ZvMFNode level;

    void setActive(int flag);
    int isActive() const { return active_; }
    // Ignored while active.
    void setLevel(int newLevel);
    // -1 when no child is shown.
    int getLevel() const { return level_; }
    void setLevelCallback(LevelCB* function, void* userData);

    void addChild(ZvNode* child) override;
    void insertChild(ZvNode* child, int index) override;
    void removeChild(int index) override;
    using ZvBaseGroup::removeChild;

    void GLRender(SoGLRenderAction* action) override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    void handleEventChildren(SoHandleEventAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;
    void countChildren(ZvCountAction* action) override;
    void callbackChildren(SoCallbackAction* action) override;
    void searchChildren(SoSearchAction* action) override;

    static int setTraversingAllForCallback(int flag);
    static int isTraversingAllForCallback() { return traverseAllForCallback; }

    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;
    FieldAccess getFieldAccess(const SoField* field) const override;

    // The level the viewer's distance asks for; -1 without children.
    int computeLevel(SoState* state) const;

protected:
    ~ZvLOD() override;

private:
    // TRUE when it traversed what it had to; FALSE asks the caller to
    // traverse every child (or follow the path) as a plain node does.
    virtual int doLOD(SoAction* action, int traverseAll);
    void levelChanged();

    int active_ = TRUE;
    int level_ = 0;
    LevelCB* levelCallback_ = nullptr;
    void* levelCallbackData_ = nullptr;
    static inline int traverseAllForCallback = FALSE;
};
