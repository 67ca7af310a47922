# Point, edge and polygon editing of IndexedFaceSets: the topology elements
# and their in-process interfaces, and the editing object of a face set.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/polygons/PEPElements.cpp
  ${_dir}/src/polygons/JwPEPObject.cpp
  ${_dir}/src/polygons/PEPUndoItems.cpp
  ${_dir}/src/polygons/JwPEPSelectionDetail.cpp
  ${_dir}/src/polygons/JwPEPObjectEdits.cpp
  ${_dir}/src/polygons/JwPEPFaceSetMerger.cpp
  ${_dir}/src/polygons/JwPEPObjectCopy.cpp
  ${_dir}/src/polygons/JwPEPObjectEvents.cpp
  ${_dir}/src/polygons/JwPEPObjectMotion.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/PEPElements.h
  ${_dir}/include/scenecore/JwPEPObject.h
  ${_dir}/include/scenecore/PEPUndoItems.h
  ${_dir}/include/scenecore/JwPEPSelectionDetail.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/polygons/PEPElementsTest.cpp
  ${_dir}/tests/polygons/JwPEPObjectTest.cpp
  ${_dir}/tests/polygons/JwPEPObjectEditsTest.cpp
  ${_dir}/tests/polygons/JwPEPObjectMergeTest.cpp
  ${_dir}/tests/polygons/JwPEPWorldEditTest.cpp
  ${_dir}/tests/polygons/JwPEPObjectFrameTest.cpp)
