# VRML97 looks: Shape, Appearance, Material, textures and the material and hidden-line elements.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES)
list(APPEND SCENECORE_HEADERS)
list(APPEND SCENECORE_TESTS)
