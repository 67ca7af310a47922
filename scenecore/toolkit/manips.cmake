# Manips: transform nodes that carry a dragger and keep it in step with
# their fields.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES ${_dir}/src/manips/SoTransformManip.cpp)
list(APPEND SCENECORE_HEADERS ${_dir}/include/scenecore/SoTransformManip.h)
list(APPEND SCENECORE_TESTS ${_dir}/tests/manips/SoTransformManipTest.cpp)
# Its own program: the debugging switch is read once per process.
set(SCENECORE_MANIP_DEBUG_TESTS ${_dir}/tests/manips/SoTransformManipDebugTest.cpp)
