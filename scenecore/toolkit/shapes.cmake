# The shape base and the primitive shapes.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/shapes/SoCone.cpp
  ${_dir}/src/shapes/SoCube.cpp
  ${_dir}/src/shapes/SoCylinder.cpp
  ${_dir}/src/shapes/SoShape.cpp
  ${_dir}/src/shapes/SoSphere.cpp
  ${_dir}/src/shapes/SoPrimitiveSupport.h)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/SoCone.h
  ${_dir}/include/scenecore/SoCube.h
  ${_dir}/include/scenecore/SoCylinder.h
  ${_dir}/include/scenecore/SoShape.h
  ${_dir}/include/scenecore/SoSphere.h
  ${_dir}/include/scenecore/SoSubNode.h)
list(APPEND SCENECORE_PRIVATE_INCLUDES ${_dir}/src/shapes)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/shapes/SoConeTest.cpp
  ${_dir}/tests/shapes/SoCubeTest.cpp
  ${_dir}/tests/shapes/SoCylinderTest.cpp
  ${_dir}/tests/shapes/SoShapeTest.cpp
  ${_dir}/tests/shapes/SoSphereTest.cpp)
