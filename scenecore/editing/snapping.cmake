# Snapping: the snap source, the layout guides that snap it and their
# feedback kits, whose built-in scenes are embedded from data/draggers.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
set(SNAP_FEEDBACK_GEOMETRY_FILES
  ${_dir}/../../data/draggers/jwSnapFeedbackDial.ot
  ${_dir}/../../data/draggers/jwSnapFeedbackAxes.ot
  ${_dir}/../../data/draggers/jwSnapFeedbackBox.ot
  ${_dir}/../../data/draggers/jwSnapFeedbackPoints.ot
  ${_dir}/../../data/draggers/jwSnapTarget.ot
  ${_dir}/../../data/draggers/jwLayoutGuide.ot)
set(_snapEmbedded ${CMAKE_CURRENT_BINARY_DIR}/JwSnapFeedbackGeometry.cpp)
add_custom_command(
  OUTPUT ${_snapEmbedded}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${_snapEmbedded} "-DFILES=${SNAP_FEEDBACK_GEOMETRY_FILES}"
          -DFUNCTION=snapFeedbackGeometry -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
  DEPENDS ${SNAP_FEEDBACK_GEOMETRY_FILES} ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
  COMMENT "Embedding the snapping kits' scenes"
  VERBATIM)
# Its file-local table names are those of the toolkit's embedded scenes.
nimbra_no_unity(${_snapEmbedded})
list(APPEND SCENECORE_SOURCES
  ${_snapEmbedded}
  ${_dir}/src/snapping/JwSnapSource.cpp
  ${_dir}/src/snapping/JwLayoutGuide.cpp
  ${_dir}/src/snapping/JwSnapFeedbackDial.cpp
  ${_dir}/src/snapping/JwSnapFeedbackAxes.cpp
  ${_dir}/src/snapping/JwSnapFeedbackBox.cpp
  ${_dir}/src/snapping/JwSnapFeedbackPoints.cpp
  ${_dir}/src/snapping/Jw3DGrid.cpp
  ${_dir}/src/snapping/JwInfinite3DGrid.cpp
  ${_dir}/src/snapping/JwSnapTarget.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwSnapSource.h
  ${_dir}/include/scenecore/JwLayoutGuide.h
  ${_dir}/include/scenecore/JwSnapFeedbackDial.h
  ${_dir}/include/scenecore/JwSnapFeedbackAxes.h
  ${_dir}/include/scenecore/JwSnapFeedbackBox.h
  ${_dir}/include/scenecore/JwSnapFeedbackPoints.h
  ${_dir}/src/snapping/JwSnapFeedbackGeometry.h
  ${_dir}/include/scenecore/Jw3DGrid.h
  ${_dir}/include/scenecore/JwInfinite3DGrid.h
  ${_dir}/include/scenecore/JwSnapTarget.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/snapping/JwSnapSourceTest.cpp
  ${_dir}/tests/snapping/JwLayoutGuideTest.cpp
  ${_dir}/tests/snapping/JwSnapFeedbackDialTest.cpp
  ${_dir}/tests/snapping/JwSnapFeedbackKitsTest.cpp
  ${_dir}/tests/snapping/JwSnapFeedbackPointsTest.cpp
  ${_dir}/tests/snapping/GridTestSupport.h
  ${_dir}/tests/snapping/Jw3DGridTest.cpp
  ${_dir}/tests/snapping/JwInfinite3DGridTest.cpp
  ${_dir}/tests/snapping/JwSnapTargetTest.cpp)
# The snap grids' scenes, embedded the same way.
set(SNAP_GRID_SCENE_FILES
  ${_dir}/../../data/draggers/jwSnapGrid.ot
  ${_dir}/../../data/draggers/jwSnapMovableGrid.ot
  ${_dir}/../../data/draggers/jwSnapWorldGrid.ot)
set(_snapGridEmbedded ${CMAKE_CURRENT_BINARY_DIR}/JwSnapGridScenes.cpp)
add_custom_command(
  OUTPUT ${_snapGridEmbedded}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${_snapGridEmbedded} "-DFILES=${SNAP_GRID_SCENE_FILES}"
          -DFUNCTION=snapGridScene -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
  DEPENDS ${SNAP_GRID_SCENE_FILES} ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
  COMMENT "Embedding the snap grids' scenes"
  VERBATIM)
nimbra_no_unity(${_snapGridEmbedded})
list(APPEND SCENECORE_SOURCES
  ${_snapGridEmbedded}
  ${_dir}/src/snapping/JwSnapGrid.cpp
  ${_dir}/src/snapping/JwSnapGridSnapping.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwSnapGrid.h
  ${_dir}/src/snapping/JwSnapGridScenes.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/snapping/JwSnapGridTest.cpp)
list(APPEND SCENECORE_SOURCES ${_dir}/src/snapping/JwSnapWorldGrid.cpp)
list(APPEND SCENECORE_HEADERS ${_dir}/include/scenecore/JwSnapWorldGrid.h)
list(APPEND SCENECORE_TESTS ${_dir}/tests/snapping/JwSnapWorldGridTest.cpp)
list(APPEND SCENECORE_SOURCES ${_dir}/src/snapping/JwSnapMovableGrid.cpp)
list(APPEND SCENECORE_HEADERS ${_dir}/include/scenecore/JwSnapMovableGrid.h)
list(APPEND SCENECORE_TESTS ${_dir}/tests/snapping/JwSnapMovableGridTest.cpp)
list(APPEND SCENECORE_TESTS ${_dir}/tests/snapping/JwSnapGridWorldFileTest.cpp)
