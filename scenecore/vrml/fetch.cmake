# Fetching what worlds name: the fetched-data registry, web requests, images and Inline.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/fetch/ZvDBFetch.cpp
  ${_dir}/src/fetch/ZvExternProtoFetch.cpp
  ${_dir}/src/fetch/ZvFetchedData.cpp
  ${_dir}/src/fetch/ZvImageData.cpp
  ${_dir}/src/fetch/ZvInline.cpp
  ${_dir}/src/fetch/ZvInlineData.cpp
  ${_dir}/src/fetch/ZvMedia.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/ZvCachedData.h
  ${_dir}/include/scenecore/ZvFetchedData.h
  ${_dir}/include/scenecore/ZvImageData.h
  ${_dir}/include/scenecore/ZvInline.h
  ${_dir}/include/scenecore/ZvInlineData.h
  ${_dir}/include/scenecore/ZvMedia.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/fetch/ZvExternProtoFetchTest.cpp
  ${_dir}/tests/fetch/ZvFetchTest.cpp
  ${_dir}/tests/fetch/ZvInlineTest.cpp
  ${_dir}/tests/fetch/ZvMediaTest.cpp)
