# The toolkit's value types, projectors and portability helpers.
set(_values_classes
  SbVec2s SbVec2f SbVec3f SbVec4f SbColor
  SbMatrix SbRotation
  SbBox2s SbBox2f SbBox3f SbXfBox3f
  SbLine SbPlane SbSphere SbCylinder
  SbViewVolume SbViewportRegion
  SbProjector SbLineProjector SbPlaneProjector
  SbRotationProjector
  SbCylinderProjector SbCylinderSectionProjector SbCylinderPlaneProjector SbCylinderSheetProjector
  SbSphereProjector SbSphereSectionProjector SbSpherePlaneProjector SbSphereSheetProjector
  SbPortable SbVec3fList
)
set(_values_headers_only SbBasic)

foreach(c IN LISTS _values_classes)
  list(APPEND SCENECORE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/${c}.cpp)
  list(APPEND SCENECORE_HEADERS ${CMAKE_CURRENT_LIST_DIR}/include/scenecore/${c}.h)
endforeach()
foreach(c IN LISTS _values_headers_only)
  list(APPEND SCENECORE_HEADERS ${CMAKE_CURRENT_LIST_DIR}/include/scenecore/${c}.h)
endforeach()
list(APPEND SCENECORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/SbVecOps.h
  ${CMAKE_CURRENT_LIST_DIR}/src/SbBoxOps.h
  ${CMAKE_CURRENT_LIST_DIR}/src/SbProjectorMath.h
)

list(APPEND SCENECORE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/tests/SbVecTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/SbMatrixTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/SbBoxTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/SbLineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/SbViewVolumeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/SbProjectorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/SbRotationProjectorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/SbPortableTest.cpp
)
list(APPEND SCENECORE_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/include)
