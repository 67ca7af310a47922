#pragma once
// The pointer action of a scene: carries one mouse event from the world's
// root through the scene graph (a grab pass for the node holding the pointer,
// then the ordinary pass), keeps the matrix and path stacks and computes the
// hit under the pointer once per event. The navigation controller replays
// each event as a YpPointerTransaction.

#include <playercore/YpPointerAction.h>
#include <playercore/YpTransaction.h>

#include <playerbase/YpTime.h>
#include <portmath/KqrMatrix.h>

#include <vector>

class YpNode;
class YpRenderAction;
class YpSceneManager;

class YpScenePointerAction : public YpPointerAction {
public:
    enum Kind { kRelease = 0, kPress = 1, kMove = 2, kEnter = 3, kLeave = 4 };
    struct PathEntry {
        YpNode* node;
        int childIndex;
    };
    // What the render action's pick under the pointer found.
    struct Pick {
        bool hit = false;
        float point[3] = {0, 0, 0};
        float normal[3] = {0, 0, 1};
        float texCoord[2] = {0, 0};
    };

    YpScenePointerAction();
    ~YpScenePointerAction() override;

    // Runs one event; whether a node consumed it.
    int process(int kind, int x, int y, YpRenderAction* renderAction, const YpTime& time,
                YpNode* root);
    // m × top.
    void pushMatrix(const KqrMatrix& m) override;
    void popMatrix() override;
    const KqrMatrix& getMatrix() override { return matrices_[size_t(top_)]; }
    void pushPath(YpNode* node, int childIndex) override;
    void popPath() override;
    YpCamera* getCamera() override { return camera_; }
    void setCamera(YpCamera* camera) { camera_ = camera; }
    const PathEntry& getPathTop() const { return path_.back(); }

    void getHit(float point[3], float normal[3], float texCoord[2]) override;
    // The pointer over the window's size; 0.5 for a size of 0 or less.
    void getNormalizedPosition(float* x, float* y) const override;
    // The render action's path test: the hit path's nearest node with an
    // enabled sensor below it is the node on top of the path.
    int isOverSensor(int flag) override;
    void setWindowSize(int width, int height);
    void setOverSensor(bool on) override { overSensor_ = on; }
    bool isOverSensorFlag() const { return overSensor_; }
    bool isInWindow() const override { return inWindow_; }
    int getKind() const override { return kind_; }
    YpTime getTime() const override { return time_; }

private:
    void computeHit();

    std::vector<KqrMatrix> matrices_;
    int top_ = 0;
    YpRenderAction* renderAction_ = nullptr;
    YpNode* root_ = nullptr;  // while an event runs
    YpCamera* camera_ = nullptr;
    bool hitComputed_ = false, hitFound_ = false, overSensor_ = false, inWindow_ = false;
    int kind_ = kMove;
    Pick pick_;
    int x_ = 0, y_ = 0;
    int width_ = 0, height_ = 0;
    YpTime time_;
    std::vector<PathEntry> path_;
};

// One pointer event replayed on the Transaction Manager thread.
class YpPointerTransaction : public YpTransaction {
public:
    YpPointerTransaction(YpScenePointerAction* action, int x, int y, int kind,
                         YpRenderAction* renderAction, YpSceneManager* manager);
    // 0x20000000 when the event was consumed, else 0xE0000000.
    YpResult execute() override;

private:
    YpScenePointerAction* action_;
    int x_, y_, kind_;
    YpRenderAction* renderAction_;
    YpSceneManager* manager_;
};
