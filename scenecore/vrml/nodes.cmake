# The VRML97 node base: nodes with derived child lists, node-valued fields,
# the NULL placeholder and the prototype definition classes.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/nodes/ZvChildNode.cpp
  ${_dir}/src/nodes/ZvMFNode.cpp
  ${_dir}/src/nodes/ZvNULL.cpp
  ${_dir}/src/nodes/ZvNode.cpp
  ${_dir}/src/nodes/ZvNodeChildren.cpp
  ${_dir}/src/nodes/ZvNodeFieldSupport.cpp
  ${_dir}/src/nodes/ZvNodeFieldSupport.h
  ${_dir}/src/nodes/ZvProtoDef.cpp
  ${_dir}/src/nodes/ZvSFNode.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/ZvChildNode.h
  ${_dir}/include/scenecore/ZvExternProtoDef.h
  ${_dir}/include/scenecore/ZvMFNode.h
  ${_dir}/include/scenecore/ZvNULL.h
  ${_dir}/include/scenecore/ZvNode.h
  ${_dir}/include/scenecore/ZvProtoDef.h
  ${_dir}/include/scenecore/ZvSFNode.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/nodes/ZvNodeTest.cpp
  ${_dir}/tests/nodes/ZvNodeFieldTest.cpp)
