# Text: the Text node, the text font with its glyph cache shared by Text
# nodes, and the font library on the platform fonts layer.
list(APPEND PLAYERCORE_SOURCES
  src/text/YpFontFactory.cpp
  src/text/YpTextFont.cpp
  src/text/YpText.cpp)
list(APPEND PLAYERCORE_HEADERS
  include/playercore/YpFontFactory.h
  include/playercore/YpTextFont.h
  include/playercore/YpText.h)
list(APPEND PLAYERCORE_PRIVATE_LIBS platformfonts)
list(APPEND PLAYERCORE_TESTS
  tests/text/YpFontFactoryTest.cpp
  tests/text/YpTextFontTest.cpp
  tests/text/YpTextTest.cpp)
