# The editable scene and its own undo items.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/scene/JwScene.cpp
  ${_dir}/src/scene/JwDirtyUndo.cpp
  ${_dir}/src/scene/JwSelPolicyUndo.cpp
  ${_dir}/src/scene/JwSelection.cpp
  ${_dir}/src/scene/JwSelector.cpp
  ${_dir}/src/scene/JwFileContextAddProtoUndo.cpp
  ${_dir}/src/scene/JwSceneRoutes.cpp
  ${_dir}/src/scene/JwSceneObjects.cpp
  ${_dir}/src/scene/JwSceneGrouping.cpp
  ${_dir}/src/scene/JwSceneClipboard.cpp
  ${_dir}/src/scene/JwCopyBuffer.cpp
  ${_dir}/src/scene/JwVisibilityUndo.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwScene.h
  ${_dir}/include/scenecore/JwDirtyUndo.h
  ${_dir}/include/scenecore/JwSelPolicyUndo.h
  ${_dir}/include/scenecore/JwSelectionBase.h
  ${_dir}/include/scenecore/JwSelection.h
  ${_dir}/include/scenecore/JwSelector.h
  ${_dir}/include/scenecore/JwFileContextAddProtoUndo.h
  ${_dir}/include/scenecore/JwCopyBuffer.h
  ${_dir}/include/scenecore/JwVisibilityUndo.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/scene/SceneTestSupport.h
  ${_dir}/tests/scene/JwSelectionTest.cpp
  ${_dir}/tests/scene/JwSelectionCommandsTest.cpp
  ${_dir}/tests/scene/JwSceneRoutesTest.cpp
  ${_dir}/tests/scene/JwSceneObjectsTest.cpp
  ${_dir}/tests/scene/JwSceneGroupingTest.cpp
  ${_dir}/tests/scene/JwSceneClipboardTest.cpp)
# Icon visibility and the placing of directional lights.
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/scene/JwSceneIcons.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwIconVisibilityUndo.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/scene/JwSceneIconsTest.cpp)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/scene/JwEditingWorldTest.cpp)
