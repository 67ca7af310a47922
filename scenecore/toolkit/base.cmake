# Run-time types, base objects and names, notification, errors, lists and paths.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/base/SoAuditorList.cpp
  ${_dir}/src/base/SoBase.cpp
  ${_dir}/src/base/SoBaseList.cpp
  ${_dir}/src/base/SoCallbackList.cpp
  ${_dir}/src/base/SoChildList.cpp
  ${_dir}/src/base/SoDebug.cpp
  ${_dir}/src/base/SoError.cpp
  ${_dir}/src/base/SoNotification.cpp
  ${_dir}/src/base/SoPath.cpp
  ${_dir}/src/base/SoType.cpp
  ${_dir}/src/base/SoMemberOffset.h)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/SoAuditorList.h
  ${_dir}/include/scenecore/SoBase.h
  ${_dir}/include/scenecore/SoBaseList.h
  ${_dir}/include/scenecore/SoCallbackList.h
  ${_dir}/include/scenecore/SoChildList.h
  ${_dir}/include/scenecore/SoDebug.h
  ${_dir}/include/scenecore/SoError.h
  ${_dir}/include/scenecore/SoLightPath.h
  ${_dir}/include/scenecore/SoLog.h
  ${_dir}/include/scenecore/SoNodeList.h
  ${_dir}/include/scenecore/SoNotification.h
  ${_dir}/include/scenecore/SoPath.h
  ${_dir}/include/scenecore/SoPathList.h
  ${_dir}/include/scenecore/SoType.h
  ${_dir}/include/scenecore/SoVRMLHooks.h)
list(APPEND SCENECORE_PRIVATE_INCLUDES ${_dir}/src/base)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/base/SoBaseTest.cpp
  ${_dir}/tests/base/SoCallbackListTest.cpp
  ${_dir}/tests/base/SoDebugTest.cpp
  ${_dir}/tests/base/SoErrorTest.cpp
  ${_dir}/tests/base/SoNotificationTest.cpp
  ${_dir}/tests/base/SoPathTest.cpp
  ${_dir}/tests/base/SoTypeTest.cpp)
