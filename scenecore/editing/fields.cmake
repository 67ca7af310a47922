# The editor's field types and viewer events.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/fields/JwSFField.cpp
  ${_dir}/src/fields/JwSFPointer.cpp
  ${_dir}/src/fields/JwSFPath.cpp
  ${_dir}/src/fields/JwSFSelection.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwSFField.h
  ${_dir}/include/scenecore/JwSFPointer.h
  ${_dir}/include/scenecore/JwSFPath.h
  ${_dir}/include/scenecore/JwSFSelection.h
  ${_dir}/include/scenecore/JwEditorEvents.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/fields/JwEditorFieldsTest.cpp)
