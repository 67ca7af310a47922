# Toolkit scenes and VRML 1.0 worlds into VRML97 and back: the importer's
# messages and the exporter.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/convert/ZvImportReporter.cpp
  ${_dir}/src/convert/ZvConverter.cpp
  ${_dir}/src/convert/ZvImportPass.cpp
  ${_dir}/src/convert/ZvImportIndices.cpp
  ${_dir}/src/convert/ZvImportConverter.cpp
  ${_dir}/src/convert/ZvImportShapes.cpp
  ${_dir}/src/convert/ZvImporter.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/ZvImportReporter.h
  ${_dir}/include/scenecore/ZvConverter.h
  ${_dir}/include/scenecore/ZvImportPass.h
  ${_dir}/include/scenecore/ZvErrorRedirect.h
  ${_dir}/include/scenecore/ZvImportIndices.h
  ${_dir}/include/scenecore/ZvImportConverter.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/convert/ZvImportReporterTest.cpp
  ${_dir}/tests/convert/ZvConverterTest.cpp
  ${_dir}/tests/convert/ZvImportPassTest.cpp
  ${_dir}/tests/convert/ZvImportIndicesTest.cpp
  ${_dir}/tests/convert/ZvImportConverterTest.cpp
  ${_dir}/tests/convert/ZvImportCorpusTest.cpp)
