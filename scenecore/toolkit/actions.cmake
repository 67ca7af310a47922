# Actions and their traversal of nodes, paths and path lists.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/actions/SoAction.cpp
  ${_dir}/src/actions/SoCallbackAction.cpp
  ${_dir}/src/actions/SoCompactPathList.cpp
  ${_dir}/src/actions/SoGLRenderAction.cpp
  ${_dir}/src/actions/SoGetBoundingBoxAction.cpp
  ${_dir}/src/actions/SoGetMatrixAction.cpp
  ${_dir}/src/actions/SoHandleEventAction.cpp
  ${_dir}/src/actions/SoPickAction.cpp
  ${_dir}/src/actions/SoRayPickAction.cpp
  ${_dir}/src/actions/SoSearchAction.cpp
  ${_dir}/src/actions/SoWriteAction.cpp
  ${_dir}/src/actions/SoCompactPathList.h)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/SoAction.h
  ${_dir}/include/scenecore/SoCallbackAction.h
  ${_dir}/include/scenecore/SoGLRenderAction.h
  ${_dir}/include/scenecore/SoGetBoundingBoxAction.h
  ${_dir}/include/scenecore/SoGetMatrixAction.h
  ${_dir}/include/scenecore/SoHandleEventAction.h
  ${_dir}/include/scenecore/SoPickAction.h
  ${_dir}/include/scenecore/SoRayPickAction.h
  ${_dir}/include/scenecore/SoSearchAction.h
  ${_dir}/include/scenecore/SoSubAction.h
  ${_dir}/include/scenecore/SoWriteAction.h)
list(APPEND SCENECORE_PRIVATE_INCLUDES ${_dir}/src/actions)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/actions/SoActionTest.cpp
  ${_dir}/tests/actions/SoCallbackActionTest.cpp
  ${_dir}/tests/actions/SoCompactPathListTest.cpp
  ${_dir}/tests/actions/SoEnabledElementsListTest.cpp
  ${_dir}/tests/actions/SoGLRenderActionTest.cpp
  ${_dir}/tests/actions/SoGetBoundingBoxActionTest.cpp
  ${_dir}/tests/actions/SoGetMatrixActionTest.cpp
  ${_dir}/tests/actions/SoSearchActionTest.cpp
  ${_dir}/tests/actions/SoWriteActionTest.cpp)
