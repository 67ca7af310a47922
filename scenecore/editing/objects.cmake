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
  ${_dir}/src/objects/JwSelectionDetail.cpp
  ${_dir}/src/objects/JwGroupingObject.cpp
  ${_dir}/src/objects/JwSingletonGroupObject.cpp
  ${_dir}/src/objects/JwTransformObject.cpp
  ${_dir}/src/objects/JwGroupObject.cpp
  ${_dir}/src/objects/JwAnchorObject.cpp
  ${_dir}/src/objects/JwBillboardObject.cpp
  ${_dir}/src/objects/JwCollisionObject.cpp
  ${_dir}/src/objects/JwSwitchObject.cpp
  ${_dir}/src/objects/JwLODObject.cpp
  ${_dir}/src/objects/JwClosedInlineObject.cpp
  ${_dir}/src/objects/JwOpenInlineObject.cpp
  ${_dir}/src/objects/JwCloneObject.cpp
  ${_dir}/src/objects/JwProtoObject.cpp
  ${_dir}/src/objects/JwClonePass.cpp
  ${_dir}/src/objects/JwIntangibleObject.cpp
  ${_dir}/src/objects/JwBackgroundObject.cpp
  ${_dir}/src/objects/JwFogObject.cpp
  ${_dir}/src/objects/JwInterpolatorObject.cpp
  ${_dir}/src/objects/JwNavigationInfoObject.cpp
  ${_dir}/src/objects/JwScriptObject.cpp
  ${_dir}/src/objects/JwSensorObject.cpp
  ${_dir}/src/objects/JwTimeSensorObject.cpp
  ${_dir}/src/objects/JwWorldInfoObject.cpp
  ${_dir}/src/objects/JwShapeObject.cpp
  ${_dir}/src/objects/JwBoxObject.cpp
  ${_dir}/src/objects/JwConeObject.cpp
  ${_dir}/src/objects/JwCylinderObject.cpp
  ${_dir}/src/objects/JwElevationGridObject.cpp
  ${_dir}/src/objects/JwSphereObject.cpp
  ${_dir}/src/objects/JwTextObject.cpp
  ${_dir}/src/objects/JwVertexShapeObject.cpp
  ${_dir}/src/objects/JwChildObjectUndo.cpp)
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
  ${_dir}/include/scenecore/JwUnknown.h
  ${_dir}/include/scenecore/JwGroupingObject.h
  ${_dir}/include/scenecore/JwSingletonGroupObject.h
  ${_dir}/include/scenecore/JwTransformObject.h
  ${_dir}/include/scenecore/JwGroupObject.h
  ${_dir}/include/scenecore/JwAnchorObject.h
  ${_dir}/include/scenecore/JwBillboardObject.h
  ${_dir}/include/scenecore/JwCollisionObject.h
  ${_dir}/include/scenecore/JwSwitchObject.h
  ${_dir}/include/scenecore/JwLODObject.h
  ${_dir}/include/scenecore/JwClosedInlineObject.h
  ${_dir}/include/scenecore/JwOpenInlineObject.h
  ${_dir}/include/scenecore/JwCloneObject.h
  ${_dir}/include/scenecore/JwProtoObject.h
  ${_dir}/include/scenecore/JwIntangibleObject.h
  ${_dir}/include/scenecore/JwBackgroundObject.h
  ${_dir}/include/scenecore/JwFogObject.h
  ${_dir}/include/scenecore/JwInterpolatorObject.h
  ${_dir}/include/scenecore/JwNavigationInfoObject.h
  ${_dir}/include/scenecore/JwScriptObject.h
  ${_dir}/include/scenecore/JwSensorObject.h
  ${_dir}/include/scenecore/JwTimeSensorObject.h
  ${_dir}/include/scenecore/JwWorldInfoObject.h
  ${_dir}/include/scenecore/JwShapeObject.h
  ${_dir}/include/scenecore/JwBoxObject.h
  ${_dir}/include/scenecore/JwConeObject.h
  ${_dir}/include/scenecore/JwCylinderObject.h
  ${_dir}/include/scenecore/JwElevationGridObject.h
  ${_dir}/include/scenecore/JwSphereObject.h
  ${_dir}/include/scenecore/JwTextObject.h
  ${_dir}/include/scenecore/JwVertexShapeObject.h
  ${_dir}/include/scenecore/JwChildObjectUndo.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/objects/JwCompatTest.cpp
  ${_dir}/tests/objects/JwObjectTest.cpp
  ${_dir}/tests/objects/JwTangibleObjectTest.cpp
  ${_dir}/tests/objects/JwTransformableObjectTest.cpp
  ${_dir}/tests/objects/JwObjectKindsTest.cpp
  ${_dir}/tests/objects/JwClonePassTest.cpp
  ${_dir}/tests/objects/JwObjectWorldTest.cpp
  ${_dir}/tests/objects/JwChildObjectUndoTest.cpp)
# The iconic objects (lights, sounds, viewpoints, box sensors) and the
# feedback object; the icon scene is embedded from data/editing.
set(_iconScene ${_dir}/../../data/editing/icons.wrl)
set(_iconEmbedded ${CMAKE_CURRENT_BINARY_DIR}/JwIconSceneText.cpp)
add_custom_command(
  OUTPUT ${_iconEmbedded}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${_iconEmbedded} "-DFILES=${_iconScene}"
          -DFUNCTION=iconSceneText -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
  DEPENDS ${_iconScene} ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
  COMMENT "Embedding the icon scene"
  VERBATIM)
nimbra_no_unity(${_iconEmbedded})
list(APPEND SCENECORE_SOURCES
  ${_iconEmbedded}
  ${_dir}/src/objects/JwIconicObject.cpp
  ${_dir}/src/objects/JwLightObject.cpp
  ${_dir}/src/objects/JwPointLightObject.cpp
  ${_dir}/src/objects/JwSpotLightObject.cpp
  ${_dir}/src/objects/JwDirectionalLightObject.cpp
  ${_dir}/src/objects/JwSoundObject.cpp
  ${_dir}/src/objects/JwViewpointObject.cpp
  ${_dir}/src/objects/JwBBoxSensorObject.cpp
  ${_dir}/src/objects/JwFeedbackObject.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwIconicObject.h
  ${_dir}/include/scenecore/JwLightObject.h
  ${_dir}/include/scenecore/JwPointLightObject.h
  ${_dir}/include/scenecore/JwSpotLightObject.h
  ${_dir}/include/scenecore/JwDirectionalLightObject.h
  ${_dir}/include/scenecore/JwSoundObject.h
  ${_dir}/include/scenecore/JwViewpointObject.h
  ${_dir}/include/scenecore/JwBBoxSensorObject.h
  ${_dir}/include/scenecore/JwFeedbackObject.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/objects/JwIconicObjectTest.cpp)
