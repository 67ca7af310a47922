# VRML97 Text: the outline font and glyph cache and the Text geometry.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/text/ZvText.cpp
  ${_dir}/src/text/ZvTextFont.cpp
  ${_dir}/src/text/ZvTextGlyph.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/ZvText.h
  ${_dir}/include/scenecore/ZvTextFont.h
  ${_dir}/include/scenecore/ZvTextGlyph.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/text/ZvTextTest.cpp)
