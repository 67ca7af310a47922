# VRML97 media nodes: Sound, AudioClip, MovieTexture and their link to the media core.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/media/ZvAudioClip.cpp
  ${_dir}/src/media/ZvDataSource.cpp
  ${_dir}/src/media/ZvMediaFetch.cpp
  ${_dir}/src/media/ZvMediaFetch.h
  ${_dir}/src/media/ZvMovieTexture.cpp
  ${_dir}/src/media/ZvSound.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/ZvAudioClip.h
  ${_dir}/include/scenecore/ZvDataSource.h
  ${_dir}/include/scenecore/ZvMovieTexture.h
  ${_dir}/include/scenecore/ZvSound.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/media/ZvAudioClipTest.cpp
  ${_dir}/tests/media/ZvMovieTextureTest.cpp
  ${_dir}/tests/media/ZvSoundTest.cpp)
