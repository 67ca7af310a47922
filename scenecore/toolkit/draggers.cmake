# Interaction layer: the interaction kit, the dragger base and the simple
# draggers, the anti-squish and surround-scale nodes, the layer's
# registration, and the draggers' built-in scenes embedded from data/draggers.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
set(_geometry ${_dir}/../../data/draggers)
set(DRAGGER_GEOMETRY_FILES
  ${_geometry}/handleBoxDragger.ot
  ${_geometry}/pointLightDragger.ot
  ${_geometry}/directionalLightDragger.ot
  ${_geometry}/spotLightDragger.ot
  ${_geometry}/rotateCylindricalDragger.ot
  ${_geometry}/rotateDiscDragger.ot
  ${_geometry}/rotateSphericalDragger.ot
  ${_geometry}/scale1Dragger.ot
  ${_geometry}/scale2Dragger.ot
  ${_geometry}/scale2UniformDragger.ot
  ${_geometry}/scaleUniformDragger.ot
  ${_geometry}/transformBoxDragger.ot
  ${_geometry}/translate1Dragger.ot
  ${_geometry}/translate2Dragger.ot
  ${_geometry}/trackballDragger.ot
  ${_geometry}/centerballDragger.ot
  ${_geometry}/dragPointDragger.ot
  ${_geometry}/jackDragger.ot
  ${_geometry}/tabPlaneDragger.ot
  ${_geometry}/tabBoxDragger.ot
  ${_geometry}/transformerDragger.ot)
set(_embedded ${CMAKE_CURRENT_BINARY_DIR}/SoDraggerGeometry.cpp)
add_custom_command(
  OUTPUT ${_embedded}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${_embedded} "-DFILES=${DRAGGER_GEOMETRY_FILES}"
          -DFUNCTION=draggerGeometry -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
  DEPENDS ${DRAGGER_GEOMETRY_FILES} ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
  COMMENT "Embedding the dragger scenes"
  VERBATIM)
list(APPEND SCENECORE_SOURCES
  ${_embedded}
  ${_dir}/src/draggers/SoAntiSquish.cpp
  ${_dir}/src/draggers/SoDragger.cpp
  ${_dir}/src/draggers/SoDraggerClasses.cpp
  ${_dir}/src/draggers/SoHandleBoxDragger.cpp
  ${_dir}/src/draggers/SoPointLightDragger.cpp
  ${_dir}/src/draggers/SoDirectionalLightDragger.cpp
  ${_dir}/src/draggers/SoSpotLightDragger.cpp
  ${_dir}/src/draggers/SoLightDraggerParts.cpp
  ${_dir}/src/draggers/SoLightDraggerParts.h
  ${_dir}/src/draggers/SoInteraction.cpp
  ${_dir}/src/draggers/SoInteractionKit.cpp
  ${_dir}/src/draggers/SoRotateCylindricalDragger.cpp
  ${_dir}/src/draggers/SoRotateDiscDragger.cpp
  ${_dir}/src/draggers/SoRotateSphericalDragger.cpp
  ${_dir}/src/draggers/SoScale1Dragger.cpp
  ${_dir}/src/draggers/SoScale2Dragger.cpp
  ${_dir}/src/draggers/SoScale2UniformDragger.cpp
  ${_dir}/src/draggers/SoScaleUniformDragger.cpp
  ${_dir}/src/draggers/SoSimpleDragger.cpp
  ${_dir}/src/draggers/SoSimpleDragger.h
  ${_dir}/src/draggers/SoSurroundScale.cpp
  ${_dir}/src/draggers/SoTabBoxDragger.cpp
  ${_dir}/src/draggers/SoTabPlaneDragger.cpp
  ${_dir}/src/draggers/SoTransformBoxDragger.cpp
  ${_dir}/src/draggers/SoTransformerDragger.cpp
  ${_dir}/src/draggers/SoTransformerDraggerFeedback.cpp
  ${_dir}/src/draggers/SoTransformerDraggerMotion.cpp
  ${_dir}/src/draggers/SoTransformerDraggerStates.h
  ${_dir}/src/draggers/SoTranslate1Dragger.cpp
  ${_dir}/src/draggers/SoTranslate2Dragger.cpp
  ${_dir}/src/draggers/SoTrackballDragger.cpp
  ${_dir}/src/draggers/SoCenterballDragger.cpp
  ${_dir}/src/draggers/SoDragPointDragger.cpp
  ${_dir}/src/draggers/SoJackDragger.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/SoAntiSquish.h
  ${_dir}/include/scenecore/SoDragger.h
  ${_dir}/include/scenecore/SoHandleBoxDragger.h
  ${_dir}/include/scenecore/SoPointLightDragger.h
  ${_dir}/include/scenecore/SoDirectionalLightDragger.h
  ${_dir}/include/scenecore/SoSpotLightDragger.h
  ${_dir}/include/scenecore/SoInteraction.h
  ${_dir}/include/scenecore/SoInteractionKit.h
  ${_dir}/include/scenecore/SoRotateCylindricalDragger.h
  ${_dir}/include/scenecore/SoRotateDiscDragger.h
  ${_dir}/include/scenecore/SoRotateSphericalDragger.h
  ${_dir}/include/scenecore/SoScale1Dragger.h
  ${_dir}/include/scenecore/SoScale2Dragger.h
  ${_dir}/include/scenecore/SoScale2UniformDragger.h
  ${_dir}/include/scenecore/SoScaleUniformDragger.h
  ${_dir}/include/scenecore/SoSurroundScale.h
  ${_dir}/include/scenecore/SoTabBoxDragger.h
  ${_dir}/include/scenecore/SoTabPlaneDragger.h
  ${_dir}/include/scenecore/SoTransformBoxDragger.h
  ${_dir}/include/scenecore/SoTransformerDragger.h
  ${_dir}/include/scenecore/SoTranslate1Dragger.h
  ${_dir}/include/scenecore/SoTranslate2Dragger.h
  ${_dir}/include/scenecore/SoTrackballDragger.h
  ${_dir}/include/scenecore/SoCenterballDragger.h
  ${_dir}/include/scenecore/SoDragPointDragger.h
  ${_dir}/include/scenecore/SoJackDragger.h)
list(APPEND SCENECORE_PRIVATE_INCLUDES ${_dir}/src/draggers)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/draggers/SoAntiSquishTest.cpp
  ${_dir}/tests/draggers/SoDraggerTest.cpp
  ${_dir}/tests/draggers/SoHandleBoxDraggerTest.cpp
  ${_dir}/tests/draggers/SoLightDraggerTest.cpp
  ${_dir}/tests/draggers/SoInteractionTest.cpp
  ${_dir}/tests/draggers/SoRotateDiscDraggerTest.cpp
  ${_dir}/tests/draggers/SoRotateSphericalDraggerTest.cpp
  ${_dir}/tests/draggers/SoScale1DraggerTest.cpp
  ${_dir}/tests/draggers/SoSurroundScaleTest.cpp
  ${_dir}/tests/draggers/SoTabBoxDraggerTest.cpp
  ${_dir}/tests/draggers/SoTabPlaneDraggerTest.cpp
  ${_dir}/tests/draggers/SoTransformBoxDraggerTest.cpp
  ${_dir}/tests/draggers/SoTransformerDraggerDragTest.cpp
  ${_dir}/tests/draggers/SoTransformerDraggerTest.cpp
  ${_dir}/tests/draggers/SoTranslate1DraggerTest.cpp
  ${_dir}/tests/draggers/SoTranslate2DraggerTest.cpp
  ${_dir}/tests/draggers/SoTrackballDraggerTest.cpp
  ${_dir}/tests/draggers/SoCenterballDraggerTest.cpp
  ${_dir}/tests/draggers/SoDragPointDraggerTest.cpp
  ${_dir}/tests/draggers/SoJackDraggerTest.cpp)
# Its own program: the dragger directory is read once per class and process.
set(SCENECORE_DRAGGER_DIR_TESTS ${_dir}/tests/draggers/SoInteractionKitTest.cpp
  ${_dir}/tests/draggers/SoTransformerDraggerDirTest.cpp)
