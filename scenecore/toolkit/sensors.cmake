# The sensor manager and its delay, timer, alarm, idle and data sensors.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/sensors/SoDataSensor.cpp
  ${_dir}/src/sensors/SoSensor.cpp
  ${_dir}/src/sensors/SoSensorManager.cpp
  ${_dir}/src/sensors/SoTimerSensor.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/SoAlarmSensor.h
  ${_dir}/include/scenecore/SoDataSensor.h
  ${_dir}/include/scenecore/SoDelayQueueSensor.h
  ${_dir}/include/scenecore/SoFieldSensor.h
  ${_dir}/include/scenecore/SoIdleSensor.h
  ${_dir}/include/scenecore/SoNodeSensor.h
  ${_dir}/include/scenecore/SoOneShotSensor.h
  ${_dir}/include/scenecore/SoPathSensor.h
  ${_dir}/include/scenecore/SoSensor.h
  ${_dir}/include/scenecore/SoSensorManager.h
  ${_dir}/include/scenecore/SoTimerQueueSensor.h
  ${_dir}/include/scenecore/SoTimerSensor.h)
list(APPEND SCENECORE_PRIVATE_INCLUDES ${_dir}/src/sensors)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/sensors/SoDataSensorTest.cpp
  ${_dir}/tests/sensors/SoSensorManagerTest.cpp
  ${_dir}/tests/sensors/SoSensorTest.cpp)
