# The editable objects of the world-editing layer that wrap VRML97 nodes.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/objects/JwCompat.cpp
  ${_dir}/src/objects/JwObject.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwCompat.h
  ${_dir}/include/scenecore/JwObject.h)
