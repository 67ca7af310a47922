# The render glue: the render action (renderer, matrix stack, view-volume
# culling, lights, fog, transparent pass and the frame), the camera and its
# animator, the interfaces of the pick, pointer and collision traversals,
# the renderer manager, the preferences, the render view with its frame cycle
# and the offscreen player window.
list(APPEND PLAYERCORE_SOURCES
  src/render/ImageApi.h
  src/render/ImageApi.cpp
  src/render/RenderLog.h
  src/render/YpRenderAction.cpp
  src/render/YpRenderFrame.cpp
  src/render/YpRenderLight.cpp
  src/render/YpCamera.cpp
  src/render/YpCameraAnimator.cpp
  src/render/YpTraversalActions.cpp
  src/render/YpTeskManager.cpp
  src/render/YpPrefs.cpp
  src/render/RotationPart.h
  src/render/YpView.cpp
  src/render/YpOffscreenWindow.cpp
  src/render/YpControlPanel.cpp
  src/render/YpControlPanelInput.cpp
  src/render/YpSurfaceView.cpp)
list(APPEND PLAYERCORE_HEADERS
  include/playercore/YpRenderAction.h
  include/playercore/YpRenderLight.h
  include/playercore/YpRenderLightList.h
  include/playercore/YpTransparentList.h
  include/playercore/YpCamera.h
  include/playercore/YpCameraAnimator.h
  include/playercore/YpTeskManager.h
  include/playercore/YpWin32TeskManager.h
  include/playercore/YpWindowDescription.h
  include/playercore/YpPrefs.h
  include/playercore/YpWin32PrefPanel.h
  include/playercore/YpView.h
  include/playercore/YpOffscreenWindow.h
  include/playercore/YpControlPanel.h
  include/playercore/YpPickAction.h
  include/playercore/YpPointerAction.h
  include/playercore/YpCollisionAction.h
  include/playercore/YpSurfaceView.h)
# The registry store and library loading of the renderer manager, the GL
# surfaces of the offscreen window.
list(APPEND PLAYERCORE_PRIVATE_LIBS platform platformgl)
list(APPEND PLAYERCORE_TESTS
  tests/render/RenderTestSupport.h
  tests/render/YpWin32TeskManagerTest.cpp
  tests/render/YpPrefsTest.cpp
  tests/render/YpControlPanelTest.cpp
  tests/render/YpCameraTest.cpp
  tests/render/YpRenderActionTest.cpp
  tests/render/YpViewTest.cpp)
# The tests draw offscreen through the OpenGL back-end and a fake one.
list(APPEND PLAYERCORE_TEST_LIBS platform platformgl platformgl_test_leaks)
