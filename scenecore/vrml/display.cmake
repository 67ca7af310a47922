# The VRML97 display core: scene manager with binding paths and global lights, render action.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/display/ZvBackground.cpp
  ${_dir}/src/display/ZvBindingNode.cpp
  ${_dir}/src/display/ZvBindingPath.cpp
  ${_dir}/src/display/ZvDirectionalLight.cpp
  ${_dir}/src/display/ZvFog.cpp
  ${_dir}/src/display/ZvGlobalLight.cpp
  ${_dir}/src/display/ZvLight.cpp
  ${_dir}/src/display/ZvNavigationInfo.cpp
  ${_dir}/src/display/ZvPointLight.cpp
  ${_dir}/src/display/ZvRenderAction.cpp
  ${_dir}/src/display/ZvSceneManager.cpp
  ${_dir}/src/display/ZvSpotLight.cpp
  ${_dir}/src/display/ZvViewpoint.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/ZvBackground.h
  ${_dir}/include/scenecore/ZvBindingNode.h
  ${_dir}/include/scenecore/ZvBindingPath.h
  ${_dir}/include/scenecore/ZvDirectionalLight.h
  ${_dir}/include/scenecore/ZvFog.h
  ${_dir}/include/scenecore/ZvGlobalLight.h
  ${_dir}/include/scenecore/ZvLight.h
  ${_dir}/include/scenecore/ZvNavigationInfo.h
  ${_dir}/include/scenecore/ZvPointLight.h
  ${_dir}/include/scenecore/ZvRenderAction.h
  ${_dir}/include/scenecore/ZvSceneManager.h
  ${_dir}/include/scenecore/ZvSpotLight.h
  ${_dir}/include/scenecore/ZvViewpoint.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/display/DisplayTestSupport.cpp
  ${_dir}/tests/display/DisplayTestSupport.h
  ${_dir}/tests/display/ZvBindableNodesTest.cpp
  ${_dir}/tests/display/ZvDisplayPixelTest.cpp
  ${_dir}/tests/display/ZvRenderActionTest.cpp
  ${_dir}/tests/display/ZvSceneManagerTest.cpp
  ${_dir}/tests/display/ZvWorldPixelTest.cpp)
