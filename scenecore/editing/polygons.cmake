# Point, edge and polygon editing of IndexedFaceSets: the topology elements
# and their in-process interfaces.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/polygons/PEPElements.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/PEPElements.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/polygons/PEPElementsTest.cpp)
