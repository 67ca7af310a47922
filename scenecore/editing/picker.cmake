# The picker above the edited world and the bitmap marker node.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/picker/JwPicker.cpp
  ${_dir}/src/picker/JwBitmap.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwPicker.h
  ${_dir}/include/scenecore/JwBitmap.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/picker/JwPickerTest.cpp)
