#pragma once
// Includes another scene file by name: what the file holds becomes the
// node's hidden children, which actions traverse but writing leaves out
// (only the name is written). Changing the name reads the new file at once.

#include <scenecore/SoNode.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSubNode.h>

class SoFieldSensor;
class SoGroup;
class SoSensor;

class SoFile : public SoNode {
    SO_NODE_HEADER(SoFile)

public:
    SoSFString name;

    SoFile();
    static void initClass();

    // A new group (not referenced) holding copies of what the file held.
    SoGroup* copyChildren() const;
    SoChildList* getChildren() const override { return children_; }

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void pick(SoPickAction* action) override;
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

protected:
    ~SoFile() override;

    // Fails when the name is missing or the file cannot be read; the
    // nodes read so far stay.
    bool readInstance(SoInput* in, unsigned short flags) override;

private:
    static void nameChangedCB(void* data, SoSensor* sensor);
    // Reads the named file into the hidden children; errors are reported
    // at `errorIn` when given.
    void readNamedFile(SoInput* errorIn);

    SoChildList* children_;
    SoFieldSensor* nameSensor_;
    SbBool readOK_ = TRUE;
};
