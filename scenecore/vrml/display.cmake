# The VRML97 display core: scene manager with binding paths and global lights, render action.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/display/ZvBindingNode.cpp
  ${_dir}/src/display/ZvBindingPath.cpp
  ${_dir}/src/display/ZvGlobalLight.cpp
  ${_dir}/src/display/ZvLight.cpp
  ${_dir}/src/display/ZvRenderAction.cpp
  ${_dir}/src/display/ZvSceneManager.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/ZvBindingNode.h
  ${_dir}/include/scenecore/ZvBindingPath.h
  ${_dir}/include/scenecore/ZvGlobalLight.h
  ${_dir}/include/scenecore/ZvLight.h
  ${_dir}/include/scenecore/ZvRenderAction.h
  ${_dir}/include/scenecore/ZvSceneManager.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/display/DisplayTestSupport.cpp
  ${_dir}/tests/display/DisplayTestSupport.h
  ${_dir}/tests/display/ZvDisplayPixelTest.cpp
  ${_dir}/tests/display/ZvRenderActionTest.cpp
  ${_dir}/tests/display/ZvSceneManagerTest.cpp)
