# The manager set and the managers an editing application holds.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/managers/JwManagerManager.cpp
  ${_dir}/src/managers/JwSceneManager.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwManagerManager.h
  ${_dir}/include/scenecore/JwSceneManager.h)
list(APPEND SCENECORE_TESTS)
