# The motion gestures that carry a move, turn or scale to every listening
# object, and the listener that hands them to an editable object.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/gestures/JwMotionGesture.cpp
  ${_dir}/src/gestures/JwRotate1DGesture.cpp
  ${_dir}/src/gestures/JwRotate3DGesture.cpp
  ${_dir}/src/gestures/JwRotateAndTranslateGesture.cpp
  ${_dir}/src/gestures/JwScaleGesture.cpp
  ${_dir}/src/gestures/JwScale1DGesture.cpp
  ${_dir}/src/gestures/JwScale2DGesture.cpp
  ${_dir}/src/gestures/JwScaleUniformGesture.cpp
  ${_dir}/src/gestures/JwTranslateInLineGesture.cpp
  ${_dir}/src/gestures/JwTranslateInPlaneGesture.cpp
  ${_dir}/src/gestures/JwMotionCBData.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwMotionGesture.h
  ${_dir}/include/scenecore/JwRotate1DGesture.h
  ${_dir}/include/scenecore/JwRotate3DGesture.h
  ${_dir}/include/scenecore/JwRotateAndTranslateGesture.h
  ${_dir}/include/scenecore/JwScaleGesture.h
  ${_dir}/include/scenecore/JwScale1DGesture.h
  ${_dir}/include/scenecore/JwScale2DGesture.h
  ${_dir}/include/scenecore/JwScaleUniformGesture.h
  ${_dir}/include/scenecore/JwTranslateInLineGesture.h
  ${_dir}/include/scenecore/JwTranslateInPlaneGesture.h
  ${_dir}/include/scenecore/JwMotionCBData.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/gestures/JwMotionGestureTest.cpp)
