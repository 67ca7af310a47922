# Utility nodes of the editor's handle and highlight geometry: the viewport
# switch, the screen frame, the proscenium and the screen-size clamps.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/nodes/JwViewportSwitch.cpp
  ${_dir}/src/nodes/JwProscenium.cpp
  ${_dir}/src/nodes/JwFrame.cpp
  ${_dir}/src/nodes/JwMinSizeMaxSize.cpp
  ${_dir}/src/nodes/JwSurroundScale.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwViewportSwitch.h
  ${_dir}/include/scenecore/JwProscenium.h
  ${_dir}/include/scenecore/JwFrame.h
  ${_dir}/include/scenecore/JwMinSizeMaxSize.h
  ${_dir}/include/scenecore/JwSurroundScale.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/nodes/JwEditorNodesTest.cpp
  ${_dir}/tests/nodes/JwScreenSizeClampTest.cpp
  ${_dir}/tests/nodes/ViewportIndexGuard.h)
