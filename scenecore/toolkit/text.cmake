# The font interface and its UTF-8 conversions; the text nodes join them.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/text/UTF8Conversion.cpp
  ${_dir}/src/text/WinFL.cpp
  ${_dir}/src/text/WinFLStubs.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/UTF8Conversion.h
  ${_dir}/include/scenecore/WinFL.h
  ${_dir}/src/text/WinFLTypes.h)
list(APPEND SCENECORE_PRIVATE_INCLUDES ${_dir}/src/text)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/text/UTF8ConversionTest.cpp
  ${_dir}/tests/text/WinFLTest.cpp)
