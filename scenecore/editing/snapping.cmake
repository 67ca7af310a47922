# Snapping: the snap source and the layout guides that snap it.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/snapping/JwSnapSource.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwSnapSource.h
  ${_dir}/include/scenecore/JwLayoutGuide.h)
