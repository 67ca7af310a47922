# The world-editing draggers.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/draggers/JwDragger.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwDragger.h
  ${_dir}/include/scenecore/JwQuolmDragger.h)
