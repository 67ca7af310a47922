# The node base and the grouping and unknown nodes.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/nodes/SoGroup.cpp
  ${_dir}/src/nodes/SoNode.cpp
  ${_dir}/src/nodes/SoSeparator.cpp
  ${_dir}/src/nodes/SoUnknownNode.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/SoGroup.h
  ${_dir}/include/scenecore/SoNode.h
  ${_dir}/include/scenecore/SoSeparator.h
  ${_dir}/include/scenecore/SoUnknownNode.h)
list(APPEND SCENECORE_PRIVATE_INCLUDES ${_dir}/src/nodes)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/nodes/SoNodeTest.cpp)
