# The editable objects of the world-editing layer that wrap VRML97 nodes,
# and the upgrade of the legacy node classes of older releases.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/objects/JwCompat.cpp
  ${_dir}/src/objects/JwDraggerSyncUndo.cpp
  ${_dir}/src/objects/JwObject.cpp
  ${_dir}/src/objects/JwObjectList.cpp
  ${_dir}/src/objects/JwTangibleObject.cpp
  ${_dir}/src/objects/JwTransformableObject.cpp
  ${_dir}/src/objects/VqRouteDebugger.cpp
  ${_dir}/src/objects/VqTextGraph.cpp
  ${_dir}/src/objects/JwAccessoryObjectUndo.cpp
  ${_dir}/src/objects/JwSelectionDetail.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwCompat.h
  ${_dir}/include/scenecore/JwDraggerSyncUndo.h
  ${_dir}/include/scenecore/JwObject.h
  ${_dir}/include/scenecore/JwObjectList.h
  ${_dir}/include/scenecore/JwTangibleObject.h
  ${_dir}/include/scenecore/JwTransformableObject.h
  ${_dir}/include/scenecore/VqRouteDebugger.h
  ${_dir}/include/scenecore/VqTextGraph.h
  ${_dir}/include/scenecore/JwAccessoryObjectUndo.h
  ${_dir}/include/scenecore/JwApplyMode.h
  ${_dir}/include/scenecore/JwSelectionDetail.h
  ${_dir}/include/scenecore/JwUnknown.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/objects/JwCompatTest.cpp
  ${_dir}/tests/objects/JwObjectTest.cpp
  ${_dir}/tests/objects/JwTangibleObjectTest.cpp
  ${_dir}/tests/objects/JwTransformableObjectTest.cpp)
