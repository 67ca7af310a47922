# Toolkit object model: strings, names, lists, time, run-time types, errors,
# base objects, notification, paths, object and child lists, sensors, and the
# node and action bases that the traversal layer extends.
set(_dir ${CMAKE_CURRENT_LIST_DIR})

set(_objects_sources
  SbString SbName SbPList SbDict SoCallbackList SbTime
  SoType SoError SoBase SoNotification SoAuditorList SoBaseList SoChildList SoPath
  SoNode SoGroup SoSeparator SoUnknownNode SoAction SoWriteAction
  SoSensor SoSensorManager SoDataSensor SoTimerSensor SoDB SoSFRealTime
  SoByteStream SoTranSender SoTranReceiver SoDebug
)
# Fields, field containers and engines, with the scene-file streams they
# read and write through.
set(_fields_sources
  SoInput SoOutput SoField SoMField SoFieldContainer SoFieldData SoEngine SoFieldConverter
  SoBuiltinFieldConverter SoConvToTrigger
  SoUnknownEngine SoGlobalField SoGate SoConcatenate SoSelectOne SoSFEnum SoMFEnum SoSFNode
  SoSFEngine SoSFPath SoSFTrigger SoSFImage SoEnumTable SoEngineCases SoSFBool SoSFColor SoSFFloat
  SoSFInt32 SoSFMatrix SoSFName SoSFPlane SoSFRotation SoSFShort SoSFString SoSFTime SoSFUInt32
  SoSFUShort SoSFVec2f SoSFVec3f SoSFVec4f SoMFBool SoMFColor SoMFFloat SoMFInt32 SoMFMatrix
  SoMFName SoMFPlane SoMFRotation SoMFShort SoMFString SoMFTime SoMFUInt32 SoMFUShort SoMFVec2f
  SoMFVec3f SoMFVec4f
)
list(APPEND _objects_sources ${_fields_sources})
set(_objects_headers
  SbString SbName SbPList SbDict SoCallbackList SbTime
  SoType SoError SoLog SoBase SoNotification SoAuditorList SoBaseList SoNodeList SoPathList
  SoChildList SoPath SoLightPath SoNode SoGroup SoSeparator SoUnknownNode SoAction SoWriteAction
  SoSensor SoDelayQueueSensor SoTimerQueueSensor SoSensorManager SoDataSensor SoNodeSensor
  SoPathSensor SoTimerSensor SoAlarmSensor SoOneShotSensor SoIdleSensor SoDB SoSFRealTime SoVRMLHooks
  SoByteStream SoTranSender SoTranReceiver SoDebug
  SoInput SoOutput SoField SoSField SoMField SoSubField SoFieldContainer SoFieldData SoFieldList
  SoFields SoBuiltinFieldConverter SoConvToTrigger SoEngine SoEngineOutput SoEngineList SoSubEngine SoFieldConverter SoUnknownEngine
  SoGlobalField SoGate SoConcatenate SoSelectOne SoFieldSensor SoSFBool SoSFColor SoSFEngine
  SoSFEnum SoSFBitMask SoSFFloat SoSFImage SoSFInt32 SoSFMatrix SoSFName SoSFNode SoSFPath
  SoSFPlane SoSFRotation SoSFShort SoSFString SoSFTime SoSFTrigger SoSFUInt32 SoSFUShort SoSFVec2f
  SoSFVec3f SoSFVec4f SoMFBool SoMFColor SoMFEngine SoMFEnum SoMFBitMask SoMFFloat SoMFInt32
  SoMFMatrix SoMFName SoMFNode SoMFPath SoMFPlane SoMFRotation SoMFShort SoMFString SoMFTime
  SoMFUInt32 SoMFUShort SoMFVec2f SoMFVec3f SoMFVec4f
)
foreach(_name IN LISTS _objects_sources)
  list(APPEND SCENECORE_SOURCES ${_dir}/src/${_name}.cpp)
endforeach()
list(APPEND SCENECORE_SOURCES ${_dir}/src/SoFieldValueIO.h ${_dir}/src/SoObjectFieldSource.h
  ${_dir}/src/SoEnumTable.h ${_dir}/src/SoEngineCases.h ${_dir}/src/SoExpect.h ${_dir}/src/SoMemberOffset.h
  ${_dir}/src/SoTextBuffer.h ${_dir}/src/SoReadErrorCount.h)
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
  ${_dir}/tests/SoStreamTest.cpp
  ${_dir}/tests/SoDBTest.cpp
  ${_dir}/tests/SoSceneFileTest.cpp
  ${_dir}/tests/SoTranscriptionTest.cpp
  ${_dir}/tests/SoFieldTest.cpp
  ${_dir}/tests/SoFieldTypesTest.cpp
  ${_dir}/tests/SoEngineTest.cpp
  ${_dir}/tests/SoEnumFieldTest.cpp
  ${_dir}/tests/SoFieldContainerTest.cpp
  ${_dir}/tests/SoObjectFieldTest.cpp
  ${_dir}/tests/SoConverterTest.cpp
)

# Class modules for the tests, found only through SO_LOAD_PATH: each
# registers the node class it is named after.
function(scenecore_class_module target name)
  add_library(${target} MODULE ${_dir}/tests/ClassModule.cpp)
  target_link_libraries(${target} PRIVATE scenecore)
  target_compile_options(${target} PRIVATE ${NIMBRA_WARNINGS})
  target_compile_definitions(${target} PRIVATE MODULE_NODE=${name})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/classmodules)
endfunction()
scenecore_class_module(scenecore_classmodule ModuleNode)
scenecore_class_module(scenecore_classmodule_file FileModuleNode)
add_library(scenecore_classmodule_dir INTERFACE)
target_compile_definitions(scenecore_classmodule_dir INTERFACE
  CLASS_MODULE_DIR="${CMAKE_BINARY_DIR}/tests/classmodules")
add_dependencies(scenecore_classmodule_dir scenecore_classmodule scenecore_classmodule_file)
list(APPEND SCENECORE_TEST_LIBS scenecore_classmodule_dir)
