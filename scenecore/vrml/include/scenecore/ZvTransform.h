#pragma once
// The VRML97 Transform node: places its children by translation, rotation,
// scale with its orientation, and a centre, keeping the composite matrix
// cached. The editor wraps every placed object in one and moves, turns and
// scales it through setMatrix and recenter; the write mode keeps such
// wrappers out of saved worlds when they add nothing.

#include <scenecore/SbMatrix.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvCullingGroup.h>

class ZvTransform : public ZvCullingGroup {
    SO_NODE_HEADER(ZvTransform);

public:
    enum WhenToWrite : int32_t { WRITE_ALWAYS = 0, WRITE_IF_NEEDED = 1, WRITE_CHILDREN_ONLY = 2 };

    static void initClass();
    ZvTransform();

    SoSFVec3f translation;
    SoSFRotation rotation;
    SoSFVec3f scale;
    SoSFRotation scaleOrientation;
    SoSFVec3f center;

    FieldAccess getFieldAccess(const SoField* field) const override;
    // Read-only for `children` while the children are read-only.
    FieldExposure getFieldExposure(const SoField* field) const override;

    void setWhenToWrite(WhenToWrite when) { whenToWrite_ = when; }
    WhenToWrite getWhenToWrite() const { return whenToWrite_; }
    void setChildrenReadOnly(int flag) { childrenReadOnly_ = flag; }
    int isChildrenReadOnly() const { return childrenReadOnly_; }
    // Makes every transform write itself, whatever its mode.
    static void setWriteAll(int flag) { writeAll = flag; }
    static int isWriteAll() { return writeAll; }

    // The fields (centre kept) that give the matrix; a matrix that cannot
    // be factored changes nothing. Unchanged fields are not assigned.
    void setMatrix(const SbMatrix& m);
    // Moves the centre to the point without moving the children.
    void recenter(const SbVec3f& point);
    void copyFieldsFrom(const ZvTransform* other);

    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    void notify(SoNotList* list) override;
    void write(SoWriteAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    void getBoundingBoxChildren(SoGetBoundingBoxAction* action) override;
    void callbackChildren(SoCallbackAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;

protected:
    ~ZvTransform() override;

private:
    void computeMatrix();
    // The composite matrix, recomputed when stale.
    const SbMatrix& getTransformMatrix();
    void doTransform(SoAction* action);
    bool shouldWriteChildInstead() const;

    static inline int writeAll = FALSE;

    WhenToWrite whenToWrite_ = WRITE_ALWAYS;
    int childrenReadOnly_ = FALSE;
    SbMatrix matrix_ = SbMatrix::identity();
    int matrixValid_ = FALSE;
};
