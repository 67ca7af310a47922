#pragma once
// What node classes call on the pointer traversal that carries one mouse
// event through the scene graph: its consumed and grab flags, the matrix and
// path stacks and the camera. The pointer action itself implements it.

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

private:
    int consumed_ = 0;
    int grab_ = 0;
};
