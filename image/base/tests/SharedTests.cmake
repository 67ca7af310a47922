# The image API's tests, compiled by both builds: imageload compiles the same
# files for the authoring build, where YP_AUTHORING_BUILD selects the build's
# expectations. Included by both libraries' CMakeLists.txt.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(GIF REQUIRED)
find_package(ZLIB REQUIRED)

set(YP_SHARED_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/YpFixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YpFixtures.h
  ${CMAKE_CURRENT_LIST_DIR}/YpImageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YpDecodeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YpZoomTest.cpp)
set(YP_TEST_LIBS PNG::PNG JPEG::JPEG GIF::GIF ZLIB::ZLIB)
# The format modules the image API reads and writes through.
set(YP_IMAGE_MODULES imagepng imagejpeg imagegif imagegz)
