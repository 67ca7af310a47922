#pragma once
// Group that keeps what its children do to the traversal state from leaking
// out, by pushing the state before them and popping it after; the root of
// every scene read from a file.

#include <scenecore/SoGroup.h>

class SoSeparator : public SoGroup {
public:
    SoSeparator() = default;
    explicit SoSeparator(int numChildren) : SoGroup(numChildren) {}

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }

    bool affectsState() const override { return false; }
    // The children between a push and a pop of the state; nothing off a path.
    void doAction(SoAction* action) override;
    void callback(SoCallbackAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void rayPick(SoRayPickAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    // Along a path only: what lies below a separator does not reach past it.
    void getMatrix(SoGetMatrixAction* action) override;
    void search(SoSearchAction* action) override;

protected:
    ~SoSeparator() override = default;

private:
    // Whether the separator stands off every path the action follows.
    static bool isOffPath(SoAction* action);

    static SoType classTypeId;
};
