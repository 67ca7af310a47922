# The world-editing draggers: the editor dragger base with its drag
# geometry, and the dragger that turns drags into motion commands.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/draggers/JwDragger.cpp
  ${_dir}/src/draggers/JwDraggerGeometry.cpp
  ${_dir}/src/draggers/JwQuolmDragger.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwDragger.h
  ${_dir}/include/scenecore/JwQuolmDragger.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/draggers/JwQuolmDraggerTest.cpp)
# The box dragger, its per-viewport knob kits and its built-in scene.
set(_boxScene ${CMAKE_CURRENT_BINARY_DIR}/JwTransformerDraggerGeometry.cpp)
add_custom_command(
  OUTPUT ${_boxScene}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${_boxScene}
          "-DFILES=${_dir}/../../data/draggers/jwTransformerDragger.ot"
          -DFUNCTION=jwTransformerDraggerGeometry -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
  DEPENDS ${_dir}/../../data/draggers/jwTransformerDragger.ot
          ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
  COMMENT "Embedding the box dragger scene"
  VERBATIM)
nimbra_no_unity(${_boxScene})
list(APPEND SCENECORE_SOURCES
  ${_boxScene}
  ${_dir}/src/draggers/JwTovraBoxAssemblies.cpp
  ${_dir}/src/draggers/JwTransformerDragger.cpp
  ${_dir}/src/draggers/JwTransformerDraggerDrags.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwTovraBoxAssemblies.h
  ${_dir}/include/scenecore/JwTransformerDragger.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/draggers/JwTransformerDraggerTest.cpp
  ${_dir}/tests/support/WorldFileSupport.h)

# The placement draggers (blue box, Tovraplane, immigrant, hook, wheel)
# with their built-in scenes.
set(_placementGeometry ${_dir}/../../data/draggers)
set(PLACEMENT_DRAGGER_GEOMETRY_FILES
  ${_placementGeometry}/jwBlueBoxDragger.ot
  ${_placementGeometry}/jwTovraplaneDragger.ot
  ${_placementGeometry}/jwImmigrantDragger.ot
  ${_placementGeometry}/jwTovraHookDragger.ot
  ${_placementGeometry}/jwJackDragger.ot)
set(_placementEmbedded ${CMAKE_CURRENT_BINARY_DIR}/JwPlacementDraggerGeometry.cpp)
add_custom_command(
  OUTPUT ${_placementEmbedded}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${_placementEmbedded}
          "-DFILES=${PLACEMENT_DRAGGER_GEOMETRY_FILES}" -DFUNCTION=jwPlacementDraggerGeometry
          -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
  DEPENDS ${PLACEMENT_DRAGGER_GEOMETRY_FILES} ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
  COMMENT "Embedding the placement dragger scenes"
  VERBATIM)
# Its file-local names are those of every embedded-scene table.
nimbra_no_unity(${_placementEmbedded})
list(APPEND SCENECORE_SOURCES
  ${_placementEmbedded}
  ${_dir}/src/draggers/JwPlacementDraggerParts.h
  ${_dir}/src/draggers/JwBlueBoxDragger.cpp
  ${_dir}/src/draggers/JwTovraplaneDragger.cpp
  ${_dir}/src/draggers/JwImmigrantDragger.cpp
  ${_dir}/src/draggers/JwTovraHookDragger.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwBlueBoxDragger.h
  ${_dir}/include/scenecore/JwTovraplaneDragger.h
  ${_dir}/include/scenecore/JwImmigrantDragger.h
  ${_dir}/include/scenecore/JwTovraHookDragger.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/draggers/JwBlueBoxDraggerTest.cpp
  ${_dir}/tests/draggers/JwTovraplaneDraggerTest.cpp
  ${_dir}/tests/draggers/JwImmigrantDraggerTest.cpp
  ${_dir}/tests/draggers/JwPlacementDraggerScenesTest.cpp
  ${_dir}/tests/draggers/JwTovraHookDraggerTest.cpp)
# The wheel.
list(APPEND SCENECORE_SOURCES ${_dir}/src/draggers/JwJackDragger.cpp)
list(APPEND SCENECORE_HEADERS ${_dir}/include/scenecore/JwJackDragger.h)
list(APPEND SCENECORE_TESTS ${_dir}/tests/draggers/JwJackDraggerTest.cpp)
