# The node set's core: the node class pattern, grouping bases, Group,
# Transform, Switch, LOD, WorldInfo, WriteGroup, DividingPlane, the bindable
# base with its bind stacks, Viewpoint, Fog, NavigationInfo, AvatarLocus,
# CameraLocus, FrontToBackGroup and the three lights.
list(APPEND PLAYERCORE_SOURCES
  src/nodes/NodeLog.h
  src/nodes/NodeLists.h
  src/nodes/NodeLists.cpp
  src/nodes/YpBox3f.cpp
  src/nodes/YpNodeClass.cpp
  src/nodes/YpGroupingNode.cpp
  src/nodes/YpGroup.cpp
  src/nodes/YpTransform.cpp
  src/nodes/YpSwitch.cpp
  src/nodes/YpLOD.cpp
  src/nodes/YpWorldInfo.cpp
  src/nodes/YpWriteGroup.cpp
  src/nodes/YpDividingPlane.cpp
  src/nodes/YpBindStacks.cpp
  src/nodes/YpBindableNode.cpp
  src/nodes/YpViewpoint.cpp
  src/nodes/YpFog.cpp
  src/nodes/YpNavigationInfo.cpp
  src/nodes/YpLocus.cpp
  src/nodes/YpFrontToBackGroup.cpp
  src/nodes/YpLight.cpp)
list(APPEND PLAYERCORE_HEADERS
  include/playercore/YpBox3f.h
  include/playercore/YpNodeClass.h
  include/playercore/YpGroupingNode.h
  include/playercore/YpBoundedGroup.h
  include/playercore/YpGroup.h
  include/playercore/YpTransform.h
  include/playercore/YpSwitch.h
  include/playercore/YpLOD.h
  include/playercore/YpWorldInfo.h
  include/playercore/YpWriteGroup.h
  include/playercore/YpDividingPlane.h
  include/playercore/YpBindStacks.h
  include/playercore/YpBindableNode.h
  include/playercore/YpViewpoint.h
  include/playercore/YpFog.h
  include/playercore/YpNavigationInfo.h
  include/playercore/YpAvatarLocus.h
  include/playercore/YpCameraLocus.h
  include/playercore/YpFrontToBackGroup.h
  include/playercore/YpLight.h
  include/playercore/YpDirectionalLight.h
  include/playercore/YpPointLight.h
  include/playercore/YpSpotLight.h
  include/playercore/YpNavigationListener.h)
list(APPEND PLAYERCORE_TESTS
  tests/nodes/NodeTestSupport.h
  tests/nodes/NodeTestSupport.cpp
  tests/nodes/YpGroupTest.cpp
  tests/nodes/YpBindStacksTest.cpp
  tests/nodes/YpLODTest.cpp
  tests/nodes/YpSwitchTest.cpp
  tests/nodes/YpTransformTest.cpp
  tests/nodes/YpLightTest.cpp
  tests/nodes/YpFogTest.cpp
  tests/nodes/YpNavigationInfoTest.cpp
  tests/nodes/YpCameraLocusTest.cpp
  tests/nodes/YpWriteGroupTest.cpp
  tests/nodes/YpNodeClassTest.cpp)
