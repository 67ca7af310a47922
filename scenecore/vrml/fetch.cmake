# Fetching what worlds name: the fetched-data registry, web requests, images and Inline.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES)
list(APPEND SCENECORE_HEADERS)
list(APPEND SCENECORE_TESTS)
