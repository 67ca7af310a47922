#pragma once
// The pick traversal: finds what a ray through the scene meets first, with
// the path of grouping nodes that leads to it, the hit point, the surface
// normal and the texture coordinate there. Each render action embeds one
// that shares its camera; window picks, pointing sensors and the navigation
// start it. Triangles are tested by the back-end's pick-ray object; points,
// segments and boxes here.

#include <playercore/YpPickAction.h>

#include <portmath/KqrMatrix.h>
#include <portmath/KqrVec3f.h>

#include <cstddef>
#include <vector>

class TeskPickRay;

class YpRayPickAction : public YpPickAction {
public:
    struct PathEntry {
        YpNode* node;
        int childIndex;
    };

    explicit YpRayPickAction(YpRenderAction* renderAction);
    ~YpRayPickAction() override;
    YpRayPickAction(const YpRayPickAction&) = delete;
    YpRayPickAction& operator=(const YpRayPickAction&) = delete;

    // ---- starting and ending
    // A pick for rendering: the tolerance of points and lines follows the
    // window (about five pixels).
    void setRay(const KqrVec3f& start, const KqrVec3f& end, YpRenderAction* renderAction);
    // A navigation pick (second boxes); the tolerance stays as it was.
    void setRayForNavigation(const KqrVec3f& start, const KqrVec3f& end,
                             YpRenderAction* renderAction);
    void endPick();
    // Gives the back-end pick object back (its renderer is going).
    void releasePickObject();

    // ---- traversal
    int getMode() const override { return mode_; }
    int pickBoundingBox(const YpBox3f& box) override;
    void pushMatrix(const KqrMatrix& m) override;
    void popMatrixFast() override;
    void pushPath(YpNode* node, int childIndex) override;
    void popPath() override;
    YpCamera* getCamera() override;
    const KqrMatrix& getMatrix() override;
    YpRenderAction* getRenderAction() override { return renderAction_; }
    int pickGeometry(TeskObject* faceSet) override;
    int intersectSegment(const float p1[3], const float p2[3]) override;
    int intersectPoint(const float p[3]) override;
    void setHit(int part, int detail, YpNode* node) override;

    // ---- results
    bool hasHit() const { return hit_; }
    // World coordinates; (0, 0, 0) without a hit.
    KqrVec3f getHitPoint();
    const KqrMatrix& getHitMatrix();
    // Unit world normal; (0, 0, 1) when the back-end gives none.
    KqrVec3f getHitNormal();
    void getHitTexCoord(float texCoord[2]);
    YpNode* getHitNode() const { return hitNode_; }
    int getHitPart() const { return hitPart_; }
    int getHitDetail() const { return hitDetail_; }
    const std::vector<PathEntry>& getHitPath() const { return hitPath_; }
    // The hit path's entry of the nearest enabled pointing sensor.
    int isSensorEntry(YpNode* node, int childIndex);
    // The ray length fraction of the nearest hit (1 without one).
    float getNearest() const { return nearest_; }
    float getTolerance() const { return tolerance_; }

private:
    struct Ray {
        KqrVec3f start, end, direction;
        float length = 0;
        KqrMatrix matrix;
    };

    void startRay(const KqrVec3f& start, const KqrVec3f& end, YpRenderAction* renderAction);
    void computeTolerance();
    void savePendingMatrix();
    Ray& top() { return rays_[size_t(top_)]; }
    void setDirection(Ray& ray);
    // The ray fraction at which the ray passes within tolerance of the
    // point or segment, or -1; the element's nearest point in *at.
    float closestToPoint(const KqrVec3f& p) const;
    float closestToSegment(const KqrVec3f& p1, const KqrVec3f& p2, KqrVec3f* at) const;
    bool withinTolerance(const KqrVec3f& rayPoint, const KqrVec3f& elementPoint) const;
    void fetchAttributes();
    void clearHitNode();

    YpRenderAction* renderAction_;
    bool pending_ = false;
    bool hit_ = false;
    bool geometryHit_ = false;  // the nearest hit is a triangle's
    int mode_ = kPickRender;
    int hitPart_ = 0;
    int hitDetail_ = 0;
    int sensorEntry_ = -2;
    float nearest_ = 1.0f;
    float tolerance_ = 0;
    YpNode* hitNode_ = nullptr;  // referenced
    std::vector<Ray> rays_;
    int top_ = -1;
    KqrVec3f hitPoint_;
    bool attributesFetched_ = false;
    KqrVec3f hitNormal_{0, 0, 1};
    float hitTexCoord_[2] = {0, 0};
    KqrMatrix hitMatrix_;
    TeskPickRay* pickObject_ = nullptr;  // referenced
    std::vector<PathEntry> path_;
    std::vector<PathEntry> hitPath_;
};
