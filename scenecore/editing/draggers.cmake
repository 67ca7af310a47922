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
