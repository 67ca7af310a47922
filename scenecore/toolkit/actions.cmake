# Actions and their traversal of nodes, paths and path lists.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/actions/SoAction.cpp
  ${_dir}/src/actions/SoCallbackAction.cpp
  ${_dir}/src/actions/SoCompactPathList.cpp
  ${_dir}/src/actions/SoDetail.cpp
  ${_dir}/src/actions/SoEvent.cpp
  ${_dir}/src/actions/SoGLRenderAction.cpp
  ${_dir}/src/actions/SoGetBoundingBoxAction.cpp
  ${_dir}/src/actions/SoGetMatrixAction.cpp
  ${_dir}/src/actions/SoHandleEventAction.cpp
  ${_dir}/src/actions/SoPickAction.cpp
  ${_dir}/src/actions/SoPickedPoint.cpp
  ${_dir}/src/actions/SoRayPickAction.cpp
  ${_dir}/src/actions/SoSceneManager.cpp
  ${_dir}/src/actions/SoSearchAction.cpp
  ${_dir}/src/actions/SoWriteAction.cpp
  ${_dir}/src/actions/SoCompactPathList.h)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/SoAction.h
  ${_dir}/include/scenecore/SoButtonEvent.h
  ${_dir}/include/scenecore/SoCallbackAction.h
  ${_dir}/include/scenecore/SoConeDetail.h
  ${_dir}/include/scenecore/SoCubeDetail.h
  ${_dir}/include/scenecore/SoCylinderDetail.h
  ${_dir}/include/scenecore/SoDetail.h
  ${_dir}/include/scenecore/SoDetailList.h
  ${_dir}/include/scenecore/SoEvent.h
  ${_dir}/include/scenecore/SoFaceDetail.h
  ${_dir}/include/scenecore/SoGLRenderAction.h
  ${_dir}/include/scenecore/SoGetBoundingBoxAction.h
  ${_dir}/include/scenecore/SoGetMatrixAction.h
  ${_dir}/include/scenecore/SoHandleEventAction.h
  ${_dir}/include/scenecore/SoKeyboardEvent.h
  ${_dir}/include/scenecore/SoLineDetail.h
  ${_dir}/include/scenecore/SoLocation2Event.h
  ${_dir}/include/scenecore/SoMotion3Event.h
  ${_dir}/include/scenecore/SoMouseButtonEvent.h
  ${_dir}/include/scenecore/SoPickAction.h
  ${_dir}/include/scenecore/SoPickedPoint.h
  ${_dir}/include/scenecore/SoPickedPointList.h
  ${_dir}/include/scenecore/SoPointDetail.h
  ${_dir}/include/scenecore/SoPrimitiveVertex.h
  ${_dir}/include/scenecore/SoRayPickAction.h
  ${_dir}/include/scenecore/SoSceneManager.h
  ${_dir}/include/scenecore/SoSearchAction.h
  ${_dir}/include/scenecore/SoSpaceballButtonEvent.h
  ${_dir}/include/scenecore/SoSubAction.h
  ${_dir}/include/scenecore/SoTextDetail.h
  ${_dir}/include/scenecore/SoWriteAction.h)
list(APPEND SCENECORE_PRIVATE_INCLUDES ${_dir}/src/actions)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/actions/SoActionTest.cpp
  ${_dir}/tests/actions/SoCallbackActionTest.cpp
  ${_dir}/tests/actions/SoCompactPathListTest.cpp
  ${_dir}/tests/actions/SoEnabledElementsListTest.cpp
  ${_dir}/tests/actions/SoEventTest.cpp
  ${_dir}/tests/actions/SoGLRenderActionTest.cpp
  ${_dir}/tests/actions/SoGetBoundingBoxActionTest.cpp
  ${_dir}/tests/actions/SoGetMatrixActionTest.cpp
  ${_dir}/tests/actions/SoHandleEventActionTest.cpp
  ${_dir}/tests/actions/SoRayPickActionTest.cpp
  ${_dir}/tests/actions/SoSceneManagerTest.cpp
  ${_dir}/tests/actions/SoSearchActionTest.cpp
  ${_dir}/tests/actions/SoWriteActionTest.cpp)
