# The manager set and the managers an editing application holds.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/managers/JwManagerManager.cpp
  ${_dir}/src/managers/JwSceneManager.cpp
  ${_dir}/src/managers/JwPluginState.cpp
  ${_dir}/src/managers/JwStateFieldUndo.cpp
  ${_dir}/src/managers/JwStateManager.cpp
  ${_dir}/src/managers/JwSnapManager.cpp
  ${_dir}/src/managers/JwMotionManager.cpp
  ${_dir}/src/managers/JwNameManager.cpp
  ${_dir}/src/managers/JwEffectManager.cpp
  ${_dir}/src/managers/JwViewManager.cpp
  ${_dir}/src/managers/JwPropertyManager.cpp
  ${_dir}/src/managers/JwURLFinder.cpp
  ${_dir}/src/managers/JwEditorManager.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwManagerManager.h
  ${_dir}/include/scenecore/JwSceneManager.h
  ${_dir}/include/scenecore/JwPluginState.h
  ${_dir}/include/scenecore/JwStateFieldUndo.h
  ${_dir}/include/scenecore/JwStateManager.h
  ${_dir}/include/scenecore/JwSnapManager.h
  ${_dir}/include/scenecore/JwMotionManager.h
  ${_dir}/include/scenecore/JwNameManager.h
  ${_dir}/include/scenecore/JwEditorManager.h
  ${_dir}/include/scenecore/JwEffectManager.h
  ${_dir}/include/scenecore/ZvViewAPI.h
  ${_dir}/include/scenecore/JwViewManager.h
  ${_dir}/include/scenecore/JwPropertyManager.h
  ${_dir}/include/scenecore/JwURLFinder.h
  ${_dir}/include/scenecore/JwEditor.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/managers/JwStateManagerTest.cpp
  ${_dir}/tests/managers/JwManagerManagerTest.cpp
  ${_dir}/tests/managers/JwNameManagerTest.cpp)
# The editors that follow the selection.
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/editors/JwDebugEditor.cpp
  ${_dir}/src/editors/JwTovraDotSelWatcher.cpp
  ${_dir}/src/editors/JwTransformEditor.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwDebugEditor.h
  ${_dir}/include/scenecore/JwTovraDotSelWatcher.h
  ${_dir}/include/scenecore/JwTransformEditor.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/managers/JwMotionManagerTest.cpp)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/editors/JwEditorsTest.cpp)
