# The OpenGL render machinery: display lists, render caches and the cache
# list, the bounding-box and normal caches, bundles and the normal generator,
# and the render actions that highlight what a selection node holds.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/render/SoBoundingBoxCache.cpp
  ${_dir}/src/render/SoBoxHighlightRenderAction.cpp
  ${_dir}/src/render/SoGLCacheList.cpp
  ${_dir}/src/render/SoGLDisplayList.cpp
  ${_dir}/src/render/SoGLRenderCache.cpp
  ${_dir}/src/render/SoHighlightStyle.cpp
  ${_dir}/src/render/SoLineHighlightRenderAction.cpp
  ${_dir}/src/render/SoMaterialBundle.cpp
  ${_dir}/src/render/SoNormalBundle.cpp
  ${_dir}/src/render/SoNormalCache.cpp
  ${_dir}/src/render/SoNormalGenerator.cpp
  ${_dir}/src/render/SoOffscreenRenderer.cpp
  ${_dir}/src/render/SoTextureCoordinateBundle.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/SoBoundingBoxCache.h
  ${_dir}/include/scenecore/SoBoxHighlightRenderAction.h
  ${_dir}/include/scenecore/SoBundle.h
  ${_dir}/include/scenecore/SoGLCacheList.h
  ${_dir}/include/scenecore/SoGLDisplayList.h
  ${_dir}/include/scenecore/SoGLRenderCache.h
  ${_dir}/include/scenecore/SoHighlightStyle.h
  ${_dir}/include/scenecore/SoLineHighlightRenderAction.h
  ${_dir}/include/scenecore/SoMaterialBundle.h
  ${_dir}/include/scenecore/SoNormalBundle.h
  ${_dir}/include/scenecore/SoNormalCache.h
  ${_dir}/include/scenecore/SoNormalGenerator.h
  ${_dir}/include/scenecore/SoOffscreenRenderer.h
  ${_dir}/include/scenecore/SoTextureCoordinateBundle.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/render/SoBoundingBoxCacheTest.cpp
  ${_dir}/tests/render/SoBoxHighlightRenderActionTest.cpp
  ${_dir}/tests/render/SoGLCacheListTest.cpp
  ${_dir}/tests/render/SoGLDisplayListTest.cpp
  ${_dir}/tests/render/SoLineHighlightRenderActionTest.cpp
  ${_dir}/tests/render/SoMaterialBundleTest.cpp
  ${_dir}/tests/render/SoNormalBundleTest.cpp
  ${_dir}/tests/render/SoNormalGeneratorTest.cpp
  ${_dir}/tests/render/SoOffscreenRendererTest.cpp
  ${_dir}/tests/render/SoTextureCoordinateBundleTest.cpp)
