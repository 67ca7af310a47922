# Manips: transform and light nodes that carry a dragger and keep it in step with
# their fields.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/manips/SoTransformManip.cpp
  ${_dir}/src/manips/SoManipSupport.cpp
  ${_dir}/src/manips/SoCenterballManip.cpp
  ${_dir}/src/manips/SoHandleBoxManip.cpp
  ${_dir}/src/manips/SoJackManip.cpp
  ${_dir}/src/manips/SoTabBoxManip.cpp
  ${_dir}/src/manips/SoTrackballManip.cpp
  ${_dir}/src/manips/SoTransformBoxManip.cpp
  ${_dir}/src/manips/SoTransformerManip.cpp
  ${_dir}/src/manips/SoManipSupport.h
  ${_dir}/src/manips/SoPointLightManip.cpp
  ${_dir}/src/manips/SoDirectionalLightManip.cpp
  ${_dir}/src/manips/SoSpotLightManip.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/SoTransformManip.h
  ${_dir}/include/scenecore/SoCenterballManip.h
  ${_dir}/include/scenecore/SoHandleBoxManip.h
  ${_dir}/include/scenecore/SoJackManip.h
  ${_dir}/include/scenecore/SoTabBoxManip.h
  ${_dir}/include/scenecore/SoTrackballManip.h
  ${_dir}/include/scenecore/SoTransformBoxManip.h
  ${_dir}/include/scenecore/SoTransformerManip.h
  ${_dir}/include/scenecore/SoPointLightManip.h
  ${_dir}/include/scenecore/SoDirectionalLightManip.h
  ${_dir}/include/scenecore/SoSpotLightManip.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/manips/SoTransformManipTest.cpp
  ${_dir}/tests/manips/SoTransformManipKindsTest.cpp
  ${_dir}/tests/manips/SoLightManipTest.cpp)
# Its own program: the debugging switch is read once per process.
set(SCENECORE_MANIP_DEBUG_TESTS ${_dir}/tests/manips/SoTransformManipDebugTest.cpp)
