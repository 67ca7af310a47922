# VRML97 geometry: the geometry base with its primitive protocol, pick details, Box, Cone, Cylinder.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES)
list(APPEND SCENECORE_HEADERS)
list(APPEND SCENECORE_TESTS)
