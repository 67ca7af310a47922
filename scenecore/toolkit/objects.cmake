# Toolkit object model: strings, names, lists, time, run-time types, base
# objects, notification, paths, errors, sensors and the minimal node classes.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
set(_objects_classes
  SbString SbName SbPList SbDict SoCallbackList SbTime
)
foreach(_class IN LISTS _objects_classes)
  list(APPEND SCENECORE_SOURCES ${_dir}/src/${_class}.cpp)
  list(APPEND SCENECORE_HEADERS ${_dir}/include/scenecore/${_class}.h)
endforeach()
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/SbStringTest.cpp
  ${_dir}/tests/SbPListTest.cpp
  ${_dir}/tests/SbTimeTest.cpp
)
list(APPEND SCENECORE_INCLUDES ${_dir}/include)
