# The world-editing draggers: the editor dragger base with its drag
# geometry, and the dragger that turns drags into motion commands.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/draggers/JwDragger.cpp
  ${_dir}/src/draggers/JwDraggerGeometry.cpp
  ${_dir}/src/draggers/JwQuolmDragger.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwDragger.h
  ${_dir}/include/scenecore/JwQuolmDragger.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/draggers/JwQuolmDraggerTest.cpp)
