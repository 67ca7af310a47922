# The scene database, scene-file input and output, byte streams and transcription.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/io/SoByteStream.cpp
  ${_dir}/src/io/SoDB.cpp
  ${_dir}/src/io/SoInput.cpp
  ${_dir}/src/io/SoOutput.cpp
  ${_dir}/src/io/SoTranReceiver.cpp
  ${_dir}/src/io/SoTranSender.cpp
  ${_dir}/src/io/SoExpect.h
  ${_dir}/src/io/SoReadErrorCount.h
  ${_dir}/src/io/SoTextBuffer.h)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/SoByteStream.h
  ${_dir}/include/scenecore/SoDB.h
  ${_dir}/include/scenecore/SoInput.h
  ${_dir}/include/scenecore/SoOutput.h
  ${_dir}/include/scenecore/SoTranReceiver.h
  ${_dir}/include/scenecore/SoTranSender.h)
list(APPEND SCENECORE_PRIVATE_INCLUDES ${_dir}/src/io)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/io/SoByteStreamTest.cpp
  ${_dir}/tests/io/SoDBTest.cpp
  ${_dir}/tests/io/SoSceneFileTest.cpp
  ${_dir}/tests/io/SoStreamTest.cpp
  ${_dir}/tests/io/SoTranReceiverTest.cpp)
