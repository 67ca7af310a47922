# Navigation and picking: the pick action the render action embeds, the
# navigation controller with the avatar's collision traversal, and the user
# navigator with its undo stacks.
list(APPEND PLAYERCORE_SOURCES
  src/nav/YpRayPickAction.cpp
  src/nav/YpNavController.cpp
  src/nav/YpAvatarCollisionAction.cpp
  src/nav/YpClipSphere.cpp
  src/nav/YpProximityTracker.cpp
  src/nav/NavRotations.h
  src/nav/NavigatorBridge.h
  src/nav/YpNavigatorBridge.cpp
  src/nav/YpUndoManager.cpp
  src/nav/YpUserNavigator.cpp
  src/nav/YpUserNavigatorInput.cpp
  src/nav/YpUserNavigatorMotion.cpp
  src/nav/YpUserNavigatorExamine.cpp)
list(APPEND PLAYERCORE_HEADERS
  include/playercore/YpRayPickAction.h
  include/playercore/YpNavController.h
  include/playercore/YpNavigatorLink.h
  include/playercore/YpAvatarCollisionAction.h
  include/playercore/YpClipSphere.h
  include/playercore/YpProximityTracker.h
  include/playercore/YpNavigatorDashboard.h
  include/playercore/YpNavigatorServices.h
  include/playercore/YpUndoManager.h
  include/playercore/YpUserNavigator.h)
list(APPEND PLAYERCORE_TESTS
  tests/nav/YpRayPickActionTest.cpp
  tests/nav/RecordingControlPanel.h
  tests/nav/ScriptedNavigator.h
  tests/nav/YpNavControllerTest.cpp
  tests/nav/YpProximityTrackerTest.cpp
  tests/nav/YpClipSphereTest.cpp
  tests/nav/YpAvatarCollisionActionTest.cpp
  tests/nav/NavigatorTestSupport.h
  tests/nav/YpUserNavigatorTest.cpp
  tests/nav/YpUndoManagerTest.cpp)
