# Toolkit object model: strings, names, lists, time, run-time types, errors,
# base objects, notification, paths, object and child lists, sensors, and the
# node and action bases that the traversal layer extends.
set(_dir ${CMAKE_CURRENT_LIST_DIR})

set(_objects_sources
  SbString SbName SbPList SbDict SoCallbackList SbTime
  SoType SoError SoBase SoNotification SoAuditorList SoBaseList SoChildList SoPath
  SoNode SoGroup SoSeparator SoUnknownNode SoAction
  SoSensor SoSensorManager SoDataSensor SoTimerSensor SoDB
)
set(_objects_headers
  SbString SbName SbPList SbDict SoCallbackList SbTime
  SoType SoError SoLog SoBase SoNotification SoAuditorList SoBaseList SoNodeList SoPathList
  SoChildList SoPath SoLightPath SoNode SoGroup SoSeparator SoUnknownNode SoAction
  SoSensor SoDelayQueueSensor SoTimerQueueSensor SoSensorManager SoDataSensor SoNodeSensor
  SoPathSensor SoTimerSensor SoAlarmSensor SoOneShotSensor SoIdleSensor SoDB SoVRMLHooks
)
foreach(_name IN LISTS _objects_sources)
  list(APPEND SCENECORE_SOURCES ${_dir}/src/${_name}.cpp)
endforeach()
foreach(_name IN LISTS _objects_headers)
  list(APPEND SCENECORE_HEADERS ${_dir}/include/scenecore/${_name}.h)
endforeach()
list(APPEND SCENECORE_INCLUDES ${_dir}/include)
list(APPEND SCENECORE_LIBS platform)

list(APPEND SCENECORE_TESTS
  ${_dir}/tests/SbStringTest.cpp
  ${_dir}/tests/SbPListTest.cpp
  ${_dir}/tests/SbTimeTest.cpp
  ${_dir}/tests/SoTypeTest.cpp
  ${_dir}/tests/SoErrorTest.cpp
  ${_dir}/tests/SoBaseTest.cpp
  ${_dir}/tests/SoNotificationTest.cpp
  ${_dir}/tests/SoPathTest.cpp
  ${_dir}/tests/SoActionTest.cpp
  ${_dir}/tests/SoSensorTest.cpp
  ${_dir}/tests/SoDataSensorTest.cpp
)

# A class module for the tests: found only through SO_LOAD_PATH.
add_library(scenecore_classmodule MODULE ${_dir}/tests/ClassModule.cpp)
target_link_libraries(scenecore_classmodule PRIVATE scenecore)
target_compile_options(scenecore_classmodule PRIVATE ${NIMBRA_WARNINGS})
set_target_properties(scenecore_classmodule PROPERTIES
  OUTPUT_NAME ModuleNode
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/classmodules)
add_library(scenecore_classmodule_dir INTERFACE)
target_compile_definitions(scenecore_classmodule_dir INTERFACE
  CLASS_MODULE_DIR="${CMAKE_BINARY_DIR}/tests/classmodules")
add_dependencies(scenecore_classmodule_dir scenecore_classmodule)
list(APPEND SCENECORE_TEST_LIBS scenecore_classmodule_dir)
