# The font interface with its UTF-8 conversions, the font nodes, and 2D,
# 3D and flat 3D text with their font caches.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/text/SoAsciiText.cpp
  ${_dir}/src/text/SoBitmapFontCache.cpp
  ${_dir}/src/text/SoBitmapFontCache.h
  ${_dir}/src/text/SoFont.cpp
  ${_dir}/src/text/SoFontStyle.cpp
  ${_dir}/src/text/SoOutlineFontCache.cpp
  ${_dir}/src/text/SoOutlineFontCache.h
  ${_dir}/src/text/SoOutlineText.cpp
  ${_dir}/src/text/SoOutlineText.h
  ${_dir}/src/text/SoText2.cpp
  ${_dir}/src/text/SoText3.cpp
  ${_dir}/src/text/SoTextFontCache.cpp
  ${_dir}/src/text/SoTextFontCache.h
  ${_dir}/src/text/SoTextPrimitives.cpp
  ${_dir}/src/text/SoTextPrimitives.h
  ${_dir}/src/text/SoTextSupport.h
  ${_dir}/src/text/UTF8Conversion.cpp
  ${_dir}/src/text/WinFL.cpp
  ${_dir}/src/text/WinFLStubs.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/SoAsciiText.h
  ${_dir}/include/scenecore/SoFont.h
  ${_dir}/include/scenecore/SoFontStyle.h
  ${_dir}/include/scenecore/SoText2.h
  ${_dir}/include/scenecore/SoText3.h
  ${_dir}/include/scenecore/UTF8Conversion.h
  ${_dir}/include/scenecore/WinFL.h
  ${_dir}/src/text/WinFLTypes.h)
list(APPEND SCENECORE_PRIVATE_INCLUDES ${_dir}/src/text)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/text/SoAsciiTextTest.cpp
  ${_dir}/tests/text/SoFontStyleTest.cpp
  ${_dir}/tests/text/SoFontTest.cpp
  ${_dir}/tests/text/SoText2Test.cpp
  ${_dir}/tests/text/SoText3Test.cpp
  ${_dir}/tests/text/UTF8ConversionTest.cpp
  ${_dir}/tests/text/WinFLTest.cpp)
