# Actions and their traversal of nodes, paths and path lists.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/actions/SoAction.cpp
  ${_dir}/src/actions/SoWriteAction.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/SoAction.h
  ${_dir}/include/scenecore/SoWriteAction.h)
list(APPEND SCENECORE_PRIVATE_INCLUDES ${_dir}/src/actions)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/actions/SoActionTest.cpp)
