# The VRML97 node base: nodes with derived child lists, node-valued fields,
# the NULL placeholder and the prototype definition classes; the grouping
# nodes, Transform and Script.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/nodes/ZvAnchor.cpp
  ${_dir}/src/nodes/ZvBaseGroup.cpp
  ${_dir}/src/nodes/ZvBillboard.cpp
  ${_dir}/src/nodes/ZvChildNode.cpp
  ${_dir}/src/nodes/ZvCollision.cpp
  ${_dir}/src/nodes/ZvCullingGroup.cpp
  ${_dir}/src/nodes/ZvGroup.cpp
  ${_dir}/src/nodes/ZvMFNode.cpp
  ${_dir}/src/nodes/ZvNULL.cpp
  ${_dir}/src/nodes/ZvNode.cpp
  ${_dir}/src/nodes/ZvNodeChildren.cpp
  ${_dir}/src/nodes/ZvNodeFieldSupport.cpp
  ${_dir}/src/nodes/ZvNodeFieldSupport.h
  ${_dir}/src/nodes/ZvProtoDef.cpp
  ${_dir}/src/nodes/ZvScript.cpp
  ${_dir}/src/nodes/ZvSFNode.cpp
  ${_dir}/src/nodes/ZvTransform.cpp
  ${_dir}/src/nodes/ZvSensor.cpp
  ${_dir}/src/nodes/ZvInterpolator.cpp
  ${_dir}/src/nodes/ZvInterpEngine.cpp
  ${_dir}/src/nodes/ZvPositionInterpolator.cpp
  ${_dir}/src/nodes/ZvOrientationInterpolator.cpp
  ${_dir}/src/nodes/ZvScalarInterpolator.cpp
  ${_dir}/src/nodes/ZvNormalInterpolator.cpp
  ${_dir}/src/nodes/ZvColorInterpolator.cpp
  ${_dir}/src/nodes/ZvCoordinateInterpolator.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/ZvAnchor.h
  ${_dir}/include/scenecore/ZvBaseGroup.h
  ${_dir}/include/scenecore/ZvBillboard.h
  ${_dir}/include/scenecore/ZvChildNode.h
  ${_dir}/include/scenecore/ZvCollision.h
  ${_dir}/include/scenecore/ZvCullingGroup.h
  ${_dir}/include/scenecore/ZvExternProtoDef.h
  ${_dir}/include/scenecore/ZvGroup.h
  ${_dir}/include/scenecore/ZvMFNode.h
  ${_dir}/include/scenecore/ZvNULL.h
  ${_dir}/include/scenecore/ZvNode.h
  ${_dir}/include/scenecore/ZvProtoDef.h
  ${_dir}/include/scenecore/ZvScript.h
  ${_dir}/include/scenecore/ZvSFNode.h
  ${_dir}/include/scenecore/ZvTransform.h
  ${_dir}/include/scenecore/ZvSensor.h
  ${_dir}/include/scenecore/ZvBBoxSensor.h
  ${_dir}/include/scenecore/ZvGeometricSensor.h
  ${_dir}/include/scenecore/ZvCylinderSensor.h
  ${_dir}/include/scenecore/ZvTimeSensor.h
  ${_dir}/include/scenecore/ZvPlaneSensor.h
  ${_dir}/include/scenecore/ZvSphereSensor.h
  ${_dir}/include/scenecore/ZvTouchSensor.h
  ${_dir}/include/scenecore/ZvProximitySensor.h
  ${_dir}/include/scenecore/ZvVisibilitySensor.h
  ${_dir}/include/scenecore/ZvInterpolator.h
  ${_dir}/include/scenecore/ZvInterpEngine.h
  ${_dir}/include/scenecore/ZvPositionInterpolator.h
  ${_dir}/include/scenecore/ZvOrientationInterpolator.h
  ${_dir}/include/scenecore/ZvScalarInterpolator.h
  ${_dir}/include/scenecore/ZvNormalInterpolator.h
  ${_dir}/include/scenecore/ZvColorInterpolator.h
  ${_dir}/include/scenecore/ZvCoordinateInterpolator.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/nodes/ZvGroupTest.cpp
  ${_dir}/tests/nodes/ZvNodeTest.cpp
  ${_dir}/tests/nodes/ZvNodeFieldTest.cpp
  ${_dir}/tests/nodes/ZvScriptTest.cpp
  ${_dir}/tests/nodes/ZvTransformTest.cpp
  ${_dir}/tests/nodes/ZvInterpolatorTest.cpp
  ${_dir}/tests/nodes/ZvSensorTest.cpp)
