# The VRML97 display core: scene manager with binding paths and global lights, render action.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES)
list(APPEND SCENECORE_HEADERS)
list(APPEND SCENECORE_TESTS)
