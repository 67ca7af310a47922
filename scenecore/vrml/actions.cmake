# The actions specialised for VRML97 worlds: counting primitives and searching
# nodes that other traversals leave out.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/actions/ZvCountAction.cpp
  ${_dir}/src/actions/ZvSearchAction.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/ZvCountAction.h
  ${_dir}/include/scenecore/ZvSearchAction.h)
