// Out-of-line destructors of the traversal interfaces (their vtables live
// here).
#include <playercore/YpCollisionAction.h>
#include <playercore/YpNavigationListener.h>
#include <playercore/YpPickAction.h>
#include <playercore/YpPointerAction.h>

YpPickAction::~YpPickAction() = default;
YpPointerAction::~YpPointerAction() = default;
YpCollisionAction::~YpCollisionAction() = default;
YpNavigationListener::~YpNavigationListener() = default;
