# Between a document and the disk: the project file, the referenced files,
# path conversion, publishing and the document properties.
set(MANAGERS_FILES_SOURCES
  src/files/KxVRMLCompressor.cpp
)
set(MANAGERS_FILES_HEADERS
  include/managers/KxVRMLCompressor.h
)
set(MANAGERS_FILES_TESTS
  tests/files/KxVRMLCompressorTest.cpp
)
