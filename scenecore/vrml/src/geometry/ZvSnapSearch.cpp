/*
 * Tries snap candidates strictly in turn, so a farther point still wins over a nearer segment.
 */
#include <scenecore/ZvPickedPoint.h>

#include "ZvSnapSearch.h"

int ZvSnapSearch::run(const ZvPickedPoint& picked, const SbVec3f& p, SbVec3f& found) const {
    const ZvPickedPoint::CompareBy mode = ZvPickedPoint::BY_OBJECT_DISTANCE;
    const int point = picked.getClosestSnapPoint(p, numPoints, points, mode, 9);
    if (point >= 0) {
        found = points[point];
        return firstPoint + point;
    }
    if (picked.getClosestSnapPoint(p, 1, &circlePoint, mode, 9) >= 0) {
        found = circlePoint;
        return circle;
    }
    const int line = picked.getSnapPointOnClosestLine(p, numLines, starts, ends, mode, found, 7);
    // Any miss gives 0, so `firstPoint`, `circle` and `firstLine` must be ids above 0.
    return line >= 0 ? firstLine + line : 0;
}
