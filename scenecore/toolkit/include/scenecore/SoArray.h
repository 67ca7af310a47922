#pragma once
// Group that visits its children once per cell of a 3D grid, each time
// translated to the cell; the switch element numbers the copies.

#include <cstdint>

#include <scenecore/SoGroup.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFShort.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/SoSubNode.h>

class SoArray : public SoGroup {
    SO_NODE_HEADER(SoArray)

public:
    // Where the grid stands: its first cell, its centre or its last cell at the origin.
    enum Origin { FIRST = 0, CENTER = 1, LAST = 2 };

    SoSFShort numElements1;
    SoSFShort numElements2;
    SoSFShort numElements3;
    SoSFVec3f separation1;
    SoSFVec3f separation2;
    SoSFVec3f separation3;
    SoSFEnum origin;

    SoArray();
    static void initClass();

    bool affectsState() const override { return false; }
    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void pick(SoPickAction* action) override;
    void search(SoSearchAction* action) override;

protected:
    ~SoArray() override;

private:
    // Cells of the grid; a count of 0 or less makes none.
    int64_t numCopies() const;
    // The translation that puts the origin where `origin` says; FALSE when none.
    bool originOffset(SbVec3f& offset) const;
};
