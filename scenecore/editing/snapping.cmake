# Snapping: the snap source and the layout guides that snap it.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/snapping/JwSnapSource.cpp
  ${_dir}/src/snapping/Jw3DGrid.cpp
  ${_dir}/src/snapping/JwInfinite3DGrid.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwSnapSource.h
  ${_dir}/include/scenecore/JwLayoutGuide.h
  ${_dir}/include/scenecore/Jw3DGrid.h
  ${_dir}/include/scenecore/JwInfinite3DGrid.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/snapping/GridTestSupport.h
  ${_dir}/tests/snapping/Jw3DGridTest.cpp
  ${_dir}/tests/snapping/JwInfinite3DGridTest.cpp)
