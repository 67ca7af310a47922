# Node kits: class catalogs, per-instance parts reached by name, the base
# kit, list parts, kit paths and details, and the seven standard kits.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/kits/SoAppearanceKit.cpp
  ${_dir}/src/kits/SoBaseKit.cpp
  ${_dir}/src/kits/SoCameraKit.cpp
  ${_dir}/src/kits/SoKitTraversal.h
  ${_dir}/src/kits/SoLightKit.cpp
  ${_dir}/src/kits/SoNodeKit.cpp
  ${_dir}/src/kits/SoNodeKitDetail.cpp
  ${_dir}/src/kits/SoNodeKitListPart.cpp
  ${_dir}/src/kits/SoNodeKitPath.cpp
  ${_dir}/src/kits/SoNodekitCatalog.cpp
  ${_dir}/src/kits/SoNodekitParts.cpp
  ${_dir}/src/kits/SoNodekitParts.h
  ${_dir}/src/kits/SoSceneKit.cpp
  ${_dir}/src/kits/SoSeparatorKit.cpp
  ${_dir}/src/kits/SoShapeKit.cpp
  ${_dir}/src/kits/SoWrapperKit.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/SoAppearanceKit.h
  ${_dir}/include/scenecore/SoBaseKit.h
  ${_dir}/include/scenecore/SoCameraKit.h
  ${_dir}/include/scenecore/SoLightKit.h
  ${_dir}/include/scenecore/SoNodeKit.h
  ${_dir}/include/scenecore/SoNodeKitDetail.h
  ${_dir}/include/scenecore/SoNodeKitListPart.h
  ${_dir}/include/scenecore/SoNodeKitPath.h
  ${_dir}/include/scenecore/SoNodekitCatalog.h
  ${_dir}/include/scenecore/SoSceneKit.h
  ${_dir}/include/scenecore/SoSeparatorKit.h
  ${_dir}/include/scenecore/SoShapeKit.h
  ${_dir}/include/scenecore/SoSubKit.h
  ${_dir}/include/scenecore/SoWrapperKit.h)
list(APPEND SCENECORE_PRIVATE_INCLUDES ${_dir}/src/kits)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/kits/KitTestSupport.h
  ${_dir}/tests/kits/SoBaseKitTest.cpp
  ${_dir}/tests/kits/SoNodeKitListPartTest.cpp
  ${_dir}/tests/kits/SoNodeKitPathTest.cpp
  ${_dir}/tests/kits/SoNodekitCatalogTest.cpp
  ${_dir}/tests/kits/SoNodekitPartsTest.cpp
  ${_dir}/tests/kits/SoSceneKitTest.cpp)
