#pragma once
// A separator's bounding box kept with the state it was computed in, so
// that culling, picking and bounding-box actions need not traverse the
// children again while it is valid.

#include <scenecore/SbBox3f.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbXfBox3f.h>
#include <scenecore/SoCache.h>

class SoBoundingBoxCache : public SoCache {
public:
    explicit SoBoundingBoxCache(SoState* state);

    void set(const SbXfBox3f& boundingBox, SbBool centerSet, const SbVec3f& centerPoint);
    // Marks every bounding-box cache being built as holding lines or points.
    static void setHasLinesOrPoints(SoState* state);

    const SbXfBox3f& getBox() const { return box; }
    const SbBox3f& getProjectedBox() const { return projectedBox; }
    SbBool isCenterSet() const { return centerSet; }
    const SbVec3f& getCenter() const { return center; }
    SbBool hasLinesOrPoints() const { return linesOrPoints; }

protected:
    ~SoBoundingBoxCache() override = default;

private:
    SbXfBox3f box;
    SbBox3f projectedBox;
    SbBool centerSet = FALSE;
    SbVec3f center{0.0f, 0.0f, 0.0f};
    SbBool linesOrPoints = FALSE;
};
