# The editor's field types and viewer events.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/fields/JwSFField.cpp
  ${_dir}/src/fields/JwSFPointer.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwSFField.h
  ${_dir}/include/scenecore/JwSFPointer.h)
list(APPEND SCENECORE_TESTS)
