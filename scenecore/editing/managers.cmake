# The manager set and the managers an editing application holds.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/managers/JwManagerManager.cpp
  ${_dir}/src/managers/JwSceneManager.cpp
  ${_dir}/src/managers/JwPluginState.cpp
  ${_dir}/src/managers/JwStateFieldUndo.cpp
  ${_dir}/src/managers/JwStateManager.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwManagerManager.h
  ${_dir}/include/scenecore/JwSceneManager.h
  ${_dir}/include/scenecore/JwPluginState.h
  ${_dir}/include/scenecore/JwStateFieldUndo.h
  ${_dir}/include/scenecore/JwStateManager.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/managers/JwStateManagerTest.cpp
  ${_dir}/tests/managers/JwManagerManagerTest.cpp)
