# Loading and running worlds: the application and its scenes, the scene
# manager with the Browser operations, URL fetching with fallback and its
# content tests, EXTERNPROTO and scene loaders, the Script node with its
# languages and native libraries, and the pointer action.
list(APPEND PLAYERCORE_SOURCES
  src/world/WorldLog.h
  src/world/YpApp.cpp
  src/world/YpScene.cpp
  src/world/YpSceneManager.cpp
  src/world/YpFetch.cpp
  src/world/YpFetchList.cpp
  src/world/YpUrlFetch.cpp
  src/world/YpUrlSchemes.cpp
  src/world/YpNativeLibrary.cpp
  src/world/YpUrlProtoLoader.cpp
  src/world/YpSceneFileLoader.cpp
  src/world/YpScript.cpp
  src/world/YpScenePointerAction.cpp)
list(APPEND PLAYERCORE_HEADERS
  include/playercore/YpApp.h
  include/playercore/YpScene.h
  include/playercore/YpSceneManager.h
  include/playercore/YpFetch.h
  include/playercore/YpFetchList.h
  include/playercore/YpUrlFetch.h
  include/playercore/YpUrlSchemes.h
  include/playercore/YpNativeLibrary.h
  include/playercore/YpUrlProtoLoader.h
  include/playercore/YpSceneFileLoader.h
  include/playercore/YpScript.h
  include/playercore/YpScriptLanguage.h
  include/playercore/YpScenePointerAction.h)
list(APPEND PLAYERCORE_PRIVATE_LIBS imagebase webfetch platform)
list(APPEND PLAYERCORE_TESTS)
