#pragma once
// What node classes call on the pointer traversal that carries one mouse
// event through the scene graph: its consumed and grab flags, the matrix and
// path stacks and the camera. The pointer action itself implements it.

#include <playerbase/YpTime.h>

class KqrMatrix;
class YpCamera;
class YpNode;

class YpPointerAction {
public:
    virtual ~YpPointerAction();

    // A node has handled the event.
    int isConsumed() const { return consumed_; }
    void setConsumed(int flag) { consumed_ = flag; }
    // Set for a grab pass; a node that holds or claims the pointer sets it
    // again.
    int getGrabFlag() const { return grab_; }
    void setGrabFlag(int flag) { grab_ = flag; }

    virtual void pushMatrix(const KqrMatrix& m) = 0;
    virtual void popMatrix() = 0;
    virtual void pushPath(YpNode* node, int childIndex) = 0;
    virtual void popPath() = 0;
    virtual YpCamera* getCamera() = 0;
    virtual const KqrMatrix& getMatrix() = 0;

    // What the sensors ask; the defaults describe a move with nothing under
    // the pointer.
    // The event: 0 button release, 1 press, 2 move, 3 the pointer entered
    // the window, 4 it left.
    virtual int getKind() const { return 2; }
    // World hit point, unit normal and texture coordinate of what lies
    // under the pointer (computed once per event).
    virtual void getHit(float point[3], float normal[3], float texCoord[2]);
    // The pointer over the window's size, (0, 0) the top left.
    virtual void getNormalizedPosition(float* x, float* y) const;
    // With flag nonzero: whether the geometry under the pointer lies below
    // the node on top of the path (the nearest one with an enabled sensor).
    virtual int isOverSensor(int flag) { return 0; }
    // A sensor lies under the pointer (the cursor shows it).
    virtual void setOverSensor(bool on) {}
    virtual bool isInWindow() const { return true; }
    virtual YpTime getTime() const { return YpTime(); }

private:
    int consumed_ = 0;
    int grab_ = 0;
};
