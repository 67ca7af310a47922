// Out-of-line destructors of the traversal interfaces (their vtables live
// here).
#include <playercore/YpCollisionAction.h>
#include <playercore/YpNavigationListener.h>
#include <playercore/YpPickAction.h>
#include <playercore/YpPointerAction.h>

YpPickAction::~YpPickAction() = default;
YpPointerAction::~YpPointerAction() = default;

// Fills in fixed values that need no real hit: the origin, a unit normal along +z and texture
// coordinate (0, 0). The three arrays must not be null, as they are written without a check.
void YpPointerAction::getHit(float point[3], float normal[3], float texCoord[2]) {
    point[0] = point[1] = point[2] = 0;
    normal[0] = normal[1] = 0;
    normal[2] = 1;
    texCoord[0] = texCoord[1] = 0;
}

void YpPointerAction::getNormalizedPosition(float* x, float* y) const {
    *x = 0.5f;
    *y = 0.5f;
}
YpCollisionAction::~YpCollisionAction() = default;
YpNavigationListener::~YpNavigationListener() = default;
