# Navigation and picking: the pick action the render action embeds and the
# navigation controller with the avatar's collision traversal.
list(APPEND PLAYERCORE_SOURCES
  src/nav/YpRayPickAction.cpp
  src/nav/YpNavController.cpp
  src/nav/YpAvatarCollisionAction.cpp
  src/nav/YpClipSphere.cpp
  src/nav/YpProximityTracker.cpp)
list(APPEND PLAYERCORE_HEADERS
  include/playercore/YpRayPickAction.h
  include/playercore/YpNavController.h
  include/playercore/YpNavigatorLink.h
  include/playercore/YpAvatarCollisionAction.h
  include/playercore/YpClipSphere.h
  include/playercore/YpProximityTracker.h)
list(APPEND PLAYERCORE_TESTS
  tests/nav/YpRayPickActionTest.cpp
  tests/nav/ScriptedNavigator.h
  tests/nav/YpNavControllerTest.cpp
  tests/nav/YpProximityTrackerTest.cpp
  tests/nav/YpClipSphereTest.cpp
  tests/nav/YpAvatarCollisionActionTest.cpp)
