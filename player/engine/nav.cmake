# Navigation and picking: the pick action the render action embeds and the
# navigation controller's stand-in that puts the camera on a newly bound
# Viewpoint.
list(APPEND PLAYERCORE_SOURCES
  src/nav/YpRayPickAction.cpp
  src/nav/YpNavController.cpp)
list(APPEND PLAYERCORE_HEADERS
  include/playercore/YpRayPickAction.h
  include/playercore/YpNavController.h)
list(APPEND PLAYERCORE_TESTS
  tests/nav/YpRayPickActionTest.cpp)
