# Reading and writing VRML97 worlds: the file front end, top-level statements and root
# checks, routes and their fan-in engine, URLs, the library's localized texts.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/io/JwI18N.cpp
  ${_dir}/src/io/ZvDBRead.cpp
  ${_dir}/src/io/ZvFanIn.cpp
  ${_dir}/src/io/ZvFileReader.cpp
  ${_dir}/src/io/ZvModule.cpp
  ${_dir}/src/io/ZvProtoRead.cpp
  ${_dir}/src/io/ZvProtoUse.cpp
  ${_dir}/src/io/ZvProtoWrite.cpp
  ${_dir}/src/io/ZvRoute.cpp
  ${_dir}/src/io/ZvURL.cpp
  ${_dir}/src/io/ZvWriteAction.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwI18N.h
  ${_dir}/include/scenecore/ZvFanIn.h
  ${_dir}/include/scenecore/ZvFileReader.h
  ${_dir}/include/scenecore/ZvModule.h
  ${_dir}/include/scenecore/ZvProtoUse.h
  ${_dir}/include/scenecore/ZvRoute.h
  ${_dir}/include/scenecore/ZvURL.h
  ${_dir}/include/scenecore/ZvWriteAction.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/io/ZvDBReadTest.cpp
  ${_dir}/tests/io/ZvFileReaderTest.cpp
  ${_dir}/tests/io/ZvModuleTest.cpp
  ${_dir}/tests/io/ZvProtoTest.cpp
  ${_dir}/tests/io/ZvRouteTest.cpp
  ${_dir}/tests/io/ZvURLTest.cpp
  ${_dir}/tests/io/ZvWriteActionTest.cpp)
