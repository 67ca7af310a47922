# Loading and running worlds: the application and its scenes, the scene
# manager with the Browser operations, URL fetching with fallback and its
# content tests, EXTERNPROTO and scene loaders, the Script node with its
# languages and native libraries, and the pointer action.
list(APPEND PLAYERCORE_SOURCES
  src/world/WorldLog.h
  src/world/WorldCall.h
  src/world/RunningCalls.h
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
  src/world/YpScenePointerAction.cpp
  src/world/YpEventObservers.cpp)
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
  include/playercore/YpScenePointerAction.h
  include/playercore/YpEventObservers.h)
list(APPEND PLAYERCORE_PRIVATE_LIBS imagebase webfetch platform)
list(APPEND PLAYERCORE_TESTS
  tests/world/WorldTestSupport.h
  tests/world/YpUrlSchemesTest.cpp
  tests/world/YpAppTest.cpp
  tests/world/YpFetchListTest.cpp
  tests/world/YpUrlFetchTest.cpp
  tests/world/YpSceneManagerTest.cpp
  tests/world/YpScriptTest.cpp
  tests/world/YpNativeLibraryTest.cpp
  tests/world/YpScenePointerActionTest.cpp
  tests/world/YpInlineTest.cpp
  tests/world/YpVisibilitySensorTest.cpp
  tests/world/YpEventObserversTest.cpp)

# The tests' stand-in for the script library: libplayerscript.so in their
# own library folder, whose "Javascript" language records its calls.
set(PLAYERCORE_TESTLIB_DIR ${CMAKE_BINARY_DIR}/testlib)
