# VRML97 looks: Shape, Appearance, Material, textures and the material and hidden-line elements.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/appearance/ZvAppearance.cpp
  ${_dir}/src/appearance/ZvGLLazyMaterialElement.cpp
  ${_dir}/src/appearance/ZvHiddenLinePassElement.cpp
  ${_dir}/src/appearance/ZvImageTexture.cpp
  ${_dir}/src/appearance/ZvMaterial.cpp
  ${_dir}/src/appearance/ZvNormal.cpp
  ${_dir}/src/appearance/ZvPixelTexture.cpp
  ${_dir}/src/appearance/ZvShape.cpp
  ${_dir}/src/appearance/ZvTexture.cpp
  ${_dir}/src/appearance/ZvTextureCoordinate.cpp
  ${_dir}/src/appearance/ZvTextureTransform.cpp
  ${_dir}/src/appearance/ZvFontStyle.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/ZvAppearance.h
  ${_dir}/include/scenecore/ZvGLLazyMaterialElement.h
  ${_dir}/include/scenecore/ZvHiddenLinePassElement.h
  ${_dir}/include/scenecore/ZvImageTexture.h
  ${_dir}/include/scenecore/ZvMaterial.h
  ${_dir}/include/scenecore/ZvNormal.h
  ${_dir}/include/scenecore/ZvPixelTexture.h
  ${_dir}/include/scenecore/ZvShape.h
  ${_dir}/include/scenecore/ZvTexture.h
  ${_dir}/include/scenecore/ZvTextureCoordinate.h
  ${_dir}/include/scenecore/ZvTextureTransform.h
  ${_dir}/include/scenecore/ZvFontStyle.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/appearance/AppearanceTestSupport.cpp
  ${_dir}/tests/appearance/AppearanceTestSupport.h
  ${_dir}/tests/appearance/ZvGLLazyMaterialElementTest.cpp
  ${_dir}/tests/appearance/ZvImageTextureTest.cpp
  ${_dir}/tests/appearance/ZvShapeTest.cpp
  ${_dir}/tests/appearance/ZvTextureTest.cpp
  ${_dir}/tests/appearance/ZvFontStyleTest.cpp)
