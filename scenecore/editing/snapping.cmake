# Snapping: the snap source and the layout guides that snap it.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/snapping/JwSnapSource.cpp
  ${_dir}/src/snapping/JwLayoutGuide.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwSnapSource.h
  ${_dir}/include/scenecore/JwLayoutGuide.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/snapping/JwSnapSourceTest.cpp
  ${_dir}/tests/snapping/JwLayoutGuideTest.cpp)
