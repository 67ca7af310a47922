# Between a document and the disk: the project file, the referenced files,
# path conversion, publishing and the document properties.
set(MANAGERS_FILES_SOURCES
  src/files/KxVRMLCompressor.cpp
  src/files/KxFileMgrPaths.cpp
  src/files/KxFileMgr.cpp
  src/files/KxFile.cpp
  src/files/KxMainFile.cpp
  src/files/KxFilePublish.cpp
  src/files/KxDocPropertiesMgr.cpp
)
set(MANAGERS_FILES_HEADERS
  include/managers/KxVRMLCompressor.h
  include/managers/KxFileMgr.h
  include/managers/KxFile.h
  include/managers/KxDocPropertiesMgr.h
)
set(MANAGERS_FILES_TESTS
  tests/files/KxVRMLCompressorTest.cpp
  tests/files/KxFileMgrPathsTest.cpp
  tests/files/KxFileMgrProjectTest.cpp
  tests/files/KxDocPropertiesMgrTest.cpp
  tests/files/KxFilePublishTest.cpp
  tests/files/KxFileMgrRegistryTest.cpp
  tests/files/KxFileTest.cpp
)
