/*
 * Carries one pointer event through the node tree and answers the questions nodes ask on the way:
 * where the pointer is, what it hits and whether a sensor lies there. A transaction's execute()
 * calls process(), which stores the event, hands itself to the root and reports whether a node
 * consumed it. Picking is put off until a node first asks for the hit, and that result then serves
 * the rest of the event.
 */
#include <playercore/YpScenePointerAction.h>

#include <playercore/YpNode.h>
#include <playercore/YpRayPickAction.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpSceneManager.h>

YpScenePointerAction::YpScenePointerAction() {
    matrices_.push_back(KqrMatrix::identity());
    // This bottom entry, like the identity matrix, is never popped, so path_.back() is valid even
    // before a node is pushed.
    path_.push_back(PathEntry{nullptr, 0});
}

YpScenePointerAction::~YpScenePointerAction() = default;

void YpScenePointerAction::pushMatrix(const KqrMatrix& m) {
    // The product is held by value before the vector can grow, since push_back may move the
    // element it was computed from.
    const KqrMatrix product = m * matrices_[size_t(top_)];
    ++top_;
    if (size_t(top_) >= matrices_.size())
        matrices_.push_back(product);
    else
        matrices_[size_t(top_)] = product;
}

void YpScenePointerAction::popMatrix() {
    // Only the index moves. The slot stays allocated and the next push at that depth overwrites
    // it.
    if (top_ > 0) --top_;
}

void YpScenePointerAction::pushPath(YpNode* node, int childIndex) {
    path_.push_back(PathEntry{node, childIndex});
}

void YpScenePointerAction::popPath() {
    if (path_.size() > 1) path_.pop_back();
}

void YpScenePointerAction::setWindowSize(int width, int height) {
    width_ = width;
    height_ = height;
}

int YpScenePointerAction::process(int kind, int x, int y, YpRenderAction* renderAction,
                                  const YpTime& time, YpNode* root) {
    if (!renderAction || !root) return 0;
    kind_ = kind;
    x_ = x;
    y_ = y;
    renderAction_ = renderAction;
    time_ = time;
    hitComputed_ = hitFound_ = overSensor_ = false;
    setConsumed(0);
    if (kind == kLeave) inWindow_ = false;
    if (kind == kEnter) inWindow_ = true;
    // Held until the end because a handler may drop other references to the root during the
    // traversal.
    root->ref();
    root_ = root;
    pushMatrix(KqrMatrix::identity());
    // A node that holds the pointer grab sees the event first.
    if (root->hasChildIndex()) {
        setGrabFlag(1);
        root->processPointer(this);
        setGrabFlag(0);
    }
    if (!isConsumed()) {
        root->processPointer(this);
        setGrabFlag(0);
    }
    popMatrix();
    // Must follow both passes: isOverSensor() reads the pick action's results until then. An event
    // that never asked for a hit has no pick to end.
    if (hitComputed_) renderAction->endPick();
    root_ = nullptr;
    root->unref();
    return isConsumed() ? 1 : 0;
}

// The render action picks the world under the pointer, once per event.
void YpScenePointerAction::computeHit() {
    if (hitComputed_) return;
    // Set before picking, so a miss is remembered too and is not picked again.
    hitComputed_ = true;
    pick_ = Pick{};
    if (renderAction_ && root_ && renderAction_->pickAtWindowPoint(x_, y_, root_)) {
        YpRayPickAction* pick = renderAction_->getPickAction();
        const KqrVec3f point = pick->getHitPoint();
        const KqrVec3f normal = pick->getHitNormal();
        for (int i = 0; i < 3; ++i) {
            pick_.point[i] = point[i];
            pick_.normal[i] = normal[i];
        }
        pick->getHitTexCoord(pick_.texCoord);
        pick_.hit = true;
    }
    hitFound_ = pick_.hit;
}

void YpScenePointerAction::getHit(float point[3], float normal[3], float texCoord[2]) {
    computeHit();
    for (int i = 0; i < 3; ++i) {
        point[i] = pick_.point[i];
        normal[i] = pick_.normal[i];
    }
    texCoord[0] = pick_.texCoord[0];
    texCoord[1] = pick_.texCoord[1];
}

// At x 200 in a window 800 wide this gives 0.25. A size not yet set yields the middle, 0.5,
// instead of a division by zero. Values are not clamped.
void YpScenePointerAction::getNormalizedPosition(float* x, float* y) const {
    *x = width_ > 0 ? float(x_) / float(width_) : 0.5f;
    *y = height_ > 0 ? float(y_) / float(height_) : 0.5f;
}

int YpScenePointerAction::isOverSensor(int flag) {
    computeHit();
    // Without a hit nothing lies below the node on top of the path.
    if (!flag || !hitFound_ || !renderAction_) return 0;
    const PathEntry& top = path_.back();
    return renderAction_->getPickAction()->isSensorEntry(top.node, top.childIndex);
}

YpPointerTransaction::YpPointerTransaction(YpScenePointerAction* action, int x, int y, int kind,
                                           YpRenderAction* renderAction, YpSceneManager* manager)
    : action_(action), x_(x), y_(y), kind_(kind), renderAction_(renderAction), manager_(manager) {}

YpResult YpPointerTransaction::execute() {
    if (!action_ || !manager_) return kYpFailure;
    const int consumed = action_->process(kind_, x_, y_, renderAction_, manager_->getEventTime(),
                                          manager_->getWorldRoot());
    // Failure also covers an event that no node consumed, not just a missing action, manager,
    // render action or root.
    return consumed ? kYpSuccess : kYpFailure;
}
