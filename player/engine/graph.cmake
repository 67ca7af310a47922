# The node graph: node types and field declarations, the node base and field
# blocks, field values, routes and events, the field-access functions, the
# VRML97 lexer and parser with PROTO and EXTERNPROTO, the type registry,
# post-cascade and urgent calls, and the built-in node table
# (data/playercore/builtin-nodes.wrl, embedded as resource PROTOS_FILE).
set(PLAYERCORE_BUILTIN_NODES ${NIMBRA_DATA_DIR}/playercore/builtin-nodes.wrl)
set(PLAYERCORE_BUILTIN_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/YpBuiltinNodesText.cpp)
add_custom_command(
  OUTPUT ${PLAYERCORE_BUILTIN_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PLAYERCORE_BUILTIN_NODES} -DOUTPUT=${PLAYERCORE_BUILTIN_SOURCE}
          -DFUNCTION=ypBuiltinNodesText -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/EmbedText.cmake
  DEPENDS ${PLAYERCORE_BUILTIN_NODES} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/EmbedText.cmake
  COMMENT "Embedding the built-in node table")

list(APPEND PLAYERCORE_SOURCES
  src/graph/YpTypeRegistry.cpp
  src/graph/YpField.cpp
  src/graph/YpNodeType.cpp
  src/graph/YpNodeFields.cpp
  src/graph/YpRouteTable.cpp
  src/graph/YpNode.cpp
  src/graph/YpTemplateNode.cpp
  src/graph/YpProtoNode.cpp
  src/graph/YpNodeFactory.cpp
  src/graph/YpProtoLoader.cpp
  src/graph/YpParser.cpp
  src/graph/YpBuiltinTypes.cpp
  src/graph/YpFieldAccess.cpp
  src/graph/YpPostCascadeCall.cpp
  src/graph/YpUrlRequestList.cpp
  src/graph/GraphLog.h
  ${PLAYERCORE_BUILTIN_SOURCE})
list(APPEND PLAYERCORE_HEADERS
  include/playercore/YpGuid.h
  include/playercore/YpTypeRegistry.h
  include/playercore/YpField.h
  include/playercore/YpSFields.h
  include/playercore/YpMFields.h
  include/playercore/YpNodeType.h
  include/playercore/YpNodeFields.h
  include/playercore/YpRouteTable.h
  include/playercore/YpTemplateNode.h
  include/playercore/YpProtoNode.h
  include/playercore/YpNodeFactory.h
  include/playercore/YpProtoLoader.h
  include/playercore/YpSceneLoader.h
  include/playercore/YpParser.h
  include/playercore/YpBuiltinTypes.h
  include/playercore/YpFieldAccess.h
  include/playercore/YpPostCascadeCall.h
  include/playercore/YpUrgentCall.h
  include/playercore/YpUrlRequestList.h)
list(APPEND PLAYERCORE_TESTS
  tests/graph/YpTypeRegistryTest.cpp
  tests/graph/YpParserTest.cpp
  tests/graph/YpBuiltinTypesTest.cpp
  tests/graph/YpFieldTest.cpp
  tests/graph/YpNodeFieldsTest.cpp
  tests/graph/YpNodeTypeTest.cpp
  tests/graph/YpProtoNodeTest.cpp
  tests/graph/YpNodeTest.cpp
  tests/graph/YpFieldAccessTest.cpp
  tests/graph/YpPostCascadeCallTest.cpp)
