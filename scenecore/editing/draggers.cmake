# The world-editing draggers and the motion gestures they make.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/draggers/JwMotionGesture.cpp
  ${_dir}/src/draggers/JwDragger.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwMotionGesture.h
  ${_dir}/include/scenecore/JwDragger.h
  ${_dir}/include/scenecore/JwQuolmDragger.h)
