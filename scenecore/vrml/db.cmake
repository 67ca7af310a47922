# The VRML97 node database: start-up and class registration, change
# callbacks and deferred queues, graph services, field tables and file contexts.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/db/ZvDB.cpp
  ${_dir}/src/db/ZvDBChanges.cpp
  ${_dir}/src/db/ZvDBGraph.cpp
  ${_dir}/src/db/ZvDBRegistration.cpp
  ${_dir}/src/db/ZvFieldData.cpp
  ${_dir}/src/db/ZvFileContext.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/ZvDB.h
  ${_dir}/include/scenecore/ZvFieldData.h
  ${_dir}/include/scenecore/ZvFileContext.h
  ${_dir}/include/scenecore/ZvProtoDict.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/support/VrmlTestSupport.cpp
  ${_dir}/tests/support/VrmlTestSupport.h
  ${_dir}/tests/db/ZvDBTest.cpp
  ${_dir}/tests/db/ZvFieldDataTest.cpp
  ${_dir}/tests/db/ZvFileContextTest.cpp)
