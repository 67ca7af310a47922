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
  ${_dir}/src/nodes/ZvLOD.cpp
  ${_dir}/src/nodes/ZvMFNode.cpp
  ${_dir}/src/nodes/ZvNode.cpp
  ${_dir}/src/nodes/ZvNodeChildren.cpp
  ${_dir}/src/nodes/ZvNodeFieldSupport.cpp
  ${_dir}/src/nodes/ZvNodeFieldSupport.h
  ${_dir}/src/nodes/ZvNULL.cpp
  ${_dir}/src/nodes/ZvProtoDef.cpp
  ${_dir}/src/nodes/ZvScript.cpp
  ${_dir}/src/nodes/ZvSFNode.cpp
  ${_dir}/src/nodes/ZvSwitch.cpp
  ${_dir}/src/nodes/ZvSwitchingSupport.h
  ${_dir}/src/nodes/ZvTransform.cpp
  ${_dir}/src/nodes/ZvWorldInfo.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/ZvAnchor.h
  ${_dir}/include/scenecore/ZvBaseGroup.h
  ${_dir}/include/scenecore/ZvBillboard.h
  ${_dir}/include/scenecore/ZvChildNode.h
  ${_dir}/include/scenecore/ZvCollision.h
  ${_dir}/include/scenecore/ZvCullingGroup.h
  ${_dir}/include/scenecore/ZvExternProtoDef.h
  ${_dir}/include/scenecore/ZvGroup.h
  ${_dir}/include/scenecore/ZvLOD.h
  ${_dir}/include/scenecore/ZvMFNode.h
  ${_dir}/include/scenecore/ZvNode.h
  ${_dir}/include/scenecore/ZvNULL.h
  ${_dir}/include/scenecore/ZvProtoDef.h
  ${_dir}/include/scenecore/ZvScript.h
  ${_dir}/include/scenecore/ZvSFNode.h
  ${_dir}/include/scenecore/ZvSwitch.h
  ${_dir}/include/scenecore/ZvTransform.h
  ${_dir}/include/scenecore/ZvWorldInfo.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/nodes/ZvGroupTest.cpp
  ${_dir}/tests/nodes/ZvLODSwitchTest.cpp
  ${_dir}/tests/nodes/ZvNodeTest.cpp
  ${_dir}/tests/nodes/ZvNodeFieldTest.cpp
  ${_dir}/tests/nodes/ZvScriptTest.cpp
  ${_dir}/tests/nodes/ZvTransformTest.cpp)
