# VRML97 geometry: the geometry base with its primitive protocol, pick details, Box, Cone,
# Cylinder, the point and colour nodes and the vertex-based shape bases.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/geometry/ZvBox.cpp
  ${_dir}/src/geometry/ZvCone.cpp
  ${_dir}/src/geometry/ZvCylinder.cpp
  ${_dir}/src/geometry/ZvDetails.cpp
  ${_dir}/src/geometry/ZvGeometry.cpp
  ${_dir}/src/geometry/ZvPickedPoint.cpp
  ${_dir}/src/geometry/ZvColor.cpp
  ${_dir}/src/geometry/ZvCoordinate.cpp
  ${_dir}/src/geometry/ZvVertexShape.cpp
  ${_dir}/src/geometry/ZvIndexedShape.cpp
  ${_dir}/src/geometry/ZvElevationGrid.cpp
  ${_dir}/src/geometry/ZvIndexedFaceSet.cpp
  ${_dir}/src/geometry/ZvExtrusion.cpp
  ${_dir}/src/geometry/ZvIndexedLineSet.cpp
  ${_dir}/src/geometry/ZvPointSet.cpp
  ${_dir}/src/geometry/ZvSphere.cpp
  ${_dir}/src/geometry/ZvHighlightGraph.cpp
  ${_dir}/src/geometry/ZvHighlightGraph.h
  ${_dir}/src/geometry/ZvSnapSearch.cpp
  ${_dir}/src/geometry/ZvSnapSearch.h)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/ZvBox.h
  ${_dir}/include/scenecore/ZvBoxDetail.h
  ${_dir}/include/scenecore/ZvCone.h
  ${_dir}/include/scenecore/ZvConeDetail.h
  ${_dir}/include/scenecore/ZvCylinder.h
  ${_dir}/include/scenecore/ZvCylinderDetail.h
  ${_dir}/include/scenecore/ZvFaceDetail.h
  ${_dir}/include/scenecore/ZvGeometry.h
  ${_dir}/include/scenecore/ZvGridDetail.h
  ${_dir}/include/scenecore/ZvLineDetail.h
  ${_dir}/include/scenecore/ZvPickedPoint.h
  ${_dir}/include/scenecore/ZvPointDetail.h
  ${_dir}/include/scenecore/ZvSphereDetail.h
  ${_dir}/include/scenecore/ZvSubDetail.h
  ${_dir}/include/scenecore/ZvTextDetail.h
  ${_dir}/include/scenecore/ZvColor.h
  ${_dir}/include/scenecore/ZvCoordinate.h
  ${_dir}/include/scenecore/ZvVertexShape.h
  ${_dir}/include/scenecore/ZvIndexedShape.h
  ${_dir}/include/scenecore/ZvElevationGrid.h
  ${_dir}/include/scenecore/ZvIndexedFaceSet.h
  ${_dir}/include/scenecore/ZvExtrusion.h
  ${_dir}/include/scenecore/ZvIndexedLineSet.h
  ${_dir}/include/scenecore/ZvPointSet.h
  ${_dir}/include/scenecore/ZvSphere.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/geometry/GeometryTestSupport.h
  ${_dir}/tests/geometry/ZvDetailsTest.cpp
  ${_dir}/tests/geometry/ZvGeometryTest.cpp
  ${_dir}/tests/geometry/ZvPickedPointTest.cpp
  ${_dir}/tests/geometry/ZvPrimitivesTest.cpp
  ${_dir}/tests/geometry/ZvVertexShapeTest.cpp
  ${_dir}/tests/geometry/ZvAutoCacheTest.cpp
  ${_dir}/tests/geometry/ZvElevationGridTest.cpp
  ${_dir}/tests/geometry/ZvIndexedFaceSetTest.cpp
  ${_dir}/tests/geometry/ZvExtrusionTest.cpp
  ${_dir}/tests/geometry/ZvLineAndPointSetTest.cpp
  ${_dir}/tests/geometry/ZvSphereTest.cpp
  ${_dir}/tests/geometry/ZvGeometryWorldTest.cpp
  ${_dir}/tests/geometry/ZvSnapHighlightTest.cpp
  ${_dir}/tests/geometry/ZvHighlightPixelTest.cpp)
