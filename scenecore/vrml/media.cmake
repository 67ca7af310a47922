# VRML97 media nodes: Sound, AudioClip, MovieTexture and their link to the media core.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES)
list(APPEND SCENECORE_HEADERS)
list(APPEND SCENECORE_TESTS)
