# The shape base, the primitive shapes and the vertex shapes with their
# render variants.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/shapes/SoCone.cpp
  ${_dir}/src/shapes/SoCube.cpp
  ${_dir}/src/shapes/SoCylinder.cpp
  ${_dir}/src/shapes/SoFaceSet.cpp
  ${_dir}/src/shapes/SoIndexedFaceSet.cpp
  ${_dir}/src/shapes/SoIndexedLineSet.cpp
  ${_dir}/src/shapes/SoIndexedShape.cpp
  ${_dir}/src/shapes/SoIndexedTriangleStripSet.cpp
  ${_dir}/src/shapes/SoLineSet.cpp
  ${_dir}/src/shapes/SoNonIndexedShape.cpp
  ${_dir}/src/shapes/SoPointSet.cpp
  ${_dir}/src/shapes/SoPrimitiveAssembler.cpp
  ${_dir}/src/shapes/SoPrimitivePick.cpp
  ${_dir}/src/shapes/SoQuadMesh.cpp
  ${_dir}/src/shapes/SoRenderVariants.cpp
  ${_dir}/src/shapes/SoShape.cpp
  ${_dir}/src/shapes/SoSphere.cpp
  ${_dir}/src/shapes/SoTriangleStripSet.cpp
  ${_dir}/src/shapes/SoVertexPropertyCache.cpp
  ${_dir}/src/shapes/SoVertexShape.cpp
  ${_dir}/src/shapes/SoPrimitiveAssembler.h
  ${_dir}/src/shapes/SoPrimitiveDispatch.h
  ${_dir}/src/shapes/SoPrimitivePick.h
  ${_dir}/src/shapes/SoPrimitiveSupport.h
  ${_dir}/src/shapes/SoRenderVariants.h)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/SoCone.h
  ${_dir}/include/scenecore/SoCube.h
  ${_dir}/include/scenecore/SoCylinder.h
  ${_dir}/include/scenecore/SoFaceSet.h
  ${_dir}/include/scenecore/SoIndexedFaceSet.h
  ${_dir}/include/scenecore/SoIndexedLineSet.h
  ${_dir}/include/scenecore/SoIndexedShape.h
  ${_dir}/include/scenecore/SoIndexedTriangleStripSet.h
  ${_dir}/include/scenecore/SoLineSet.h
  ${_dir}/include/scenecore/SoNonIndexedShape.h
  ${_dir}/include/scenecore/SoPointSet.h
  ${_dir}/include/scenecore/SoQuadMesh.h
  ${_dir}/include/scenecore/SoShape.h
  ${_dir}/include/scenecore/SoSphere.h
  ${_dir}/include/scenecore/SoSubNode.h
  ${_dir}/include/scenecore/SoTriangleStripSet.h
  ${_dir}/include/scenecore/SoVertexPropertyCache.h
  ${_dir}/include/scenecore/SoVertexShape.h)
list(APPEND SCENECORE_PRIVATE_INCLUDES ${_dir}/src/shapes)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/shapes/SoConeTest.cpp
  ${_dir}/tests/shapes/SoCubeTest.cpp
  ${_dir}/tests/shapes/SoCylinderTest.cpp
  ${_dir}/tests/shapes/SoFaceSetTest.cpp
  ${_dir}/tests/shapes/SoIndexedFaceSetTest.cpp
  ${_dir}/tests/shapes/SoIndexedLineSetTest.cpp
  ${_dir}/tests/shapes/SoIndexedTriangleStripSetTest.cpp
  ${_dir}/tests/shapes/SoLineSetTest.cpp
  ${_dir}/tests/shapes/SoShapeTest.cpp
  ${_dir}/tests/shapes/SoPointSetTest.cpp
  ${_dir}/tests/shapes/SoQuadMeshTest.cpp
  ${_dir}/tests/shapes/SoSphereTest.cpp
  ${_dir}/tests/shapes/SoTriangleStripSetTest.cpp
  ${_dir}/tests/shapes/SoVertexPropertyCacheTest.cpp
  ${_dir}/tests/shapes/SoVertexShapeTest.cpp
  ${_dir}/tests/shapes/VertexShapeFixtures.h)
