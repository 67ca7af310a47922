# The media nodes: the media report and data source they share, AudioClip,
# MovieTexture with its movie video renderer, and Sound.
list(APPEND PLAYERCORE_SOURCES
  src/media/MediaTiming.h
  src/media/MediaTiming.cpp
  src/media/MediaPlayback.h
  src/media/MediaPlayback.cpp
  src/media/YpMediaReport.cpp
  src/media/YpMediaDataSource.cpp
  src/media/YpAudioClip.cpp
  src/media/YpSound.cpp
  src/media/YpMovieVideoRenderer.cpp
  src/media/YpMovieTexture.cpp)
list(APPEND PLAYERCORE_HEADERS
  include/playercore/YpMediaReport.h
  include/playercore/YpMediaDataSource.h
  include/playercore/YpAudioClip.h
  include/playercore/YpSound.h
  include/playercore/YpMovieVideoRenderer.h
  include/playercore/YpMovieTexture.h)
list(APPEND PLAYERCORE_TESTS
  tests/media/MediaTestSupport.h
  tests/media/MediaTestSupport.cpp
  tests/media/YpMediaReportTest.cpp
  tests/media/YpAudioClipTest.cpp
  tests/media/YpSoundTest.cpp
  tests/media/YpSoundOutputTest.cpp
  tests/media/YpMovieTextureTest.cpp
  tests/media/YpMovieVideoRendererTest.cpp)
