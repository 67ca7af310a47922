# Editor commands: the command base, factories and manager, the undo buffer
# and the undo items of nodes, fields, children and routes.
set(_dir ${CMAKE_CURRENT_LIST_DIR})
list(APPEND SCENECORE_SOURCES
  ${_dir}/src/commands/JwCommand.cpp
  ${_dir}/src/commands/JwDelegatingCommand.cpp
  ${_dir}/src/commands/JwCommandPrefixCommand.cpp
  ${_dir}/src/commands/JwCommandFactory.cpp
  ${_dir}/src/commands/JwCommandManager.cpp
  ${_dir}/src/commands/JwUndoBuffer.cpp
  ${_dir}/src/commands/JwUndoItem.cpp
  ${_dir}/src/commands/JwEditingTypes.cpp
  ${_dir}/src/commands/JwNodeUndo.cpp
  ${_dir}/src/commands/JwFieldUndo.cpp
  ${_dir}/src/commands/JwInsertValueUndo.cpp
  ${_dir}/src/commands/JwAddChildUndo.cpp
  ${_dir}/src/commands/JwReplaceNodeObjectUndo.cpp
  ${_dir}/src/commands/JwCreateRouteUndo.cpp
  ${_dir}/src/commands/JwNodeNameUndo.cpp
  ${_dir}/src/commands/JwSelectionCommands.cpp
  ${_dir}/src/commands/JwMotionCommand.cpp
  ${_dir}/src/commands/JwMotionCommands.cpp
  ${_dir}/src/commands/JwNodeFieldCommands.cpp
  ${_dir}/src/commands/JwImmigrantCommands.cpp)
list(APPEND SCENECORE_HEADERS
  ${_dir}/include/scenecore/JwSubContainer.h
  ${_dir}/include/scenecore/JwCommand.h
  ${_dir}/include/scenecore/JwDelegatingCommand.h
  ${_dir}/include/scenecore/JwCommandPrefixCommand.h
  ${_dir}/include/scenecore/JwCommandList.h
  ${_dir}/include/scenecore/JwCommandFactory.h
  ${_dir}/include/scenecore/JwCommandManager.h
  ${_dir}/include/scenecore/JwUndoBuffer.h
  ${_dir}/include/scenecore/JwUndoItem.h
  ${_dir}/include/scenecore/JwEditingTypes.h
  ${_dir}/include/scenecore/ZvNameList.h
  ${_dir}/include/scenecore/JwNodeUndo.h
  ${_dir}/include/scenecore/JwFieldUndo.h
  ${_dir}/include/scenecore/JwInsertValueUndo.h
  ${_dir}/include/scenecore/JwAddChildUndo.h
  ${_dir}/include/scenecore/JwReplaceNodeObjectUndo.h
  ${_dir}/include/scenecore/JwCreateRouteUndo.h
  ${_dir}/include/scenecore/JwNodeNameUndo.h
  ${_dir}/include/scenecore/JwSelectionCommands.h
  ${_dir}/include/scenecore/JwMotionCommand.h
  ${_dir}/include/scenecore/JwMotionCommands.h
  ${_dir}/include/scenecore/JwNodeFieldCommands.h
  ${_dir}/include/scenecore/JwImmigrantCommands.h)
list(APPEND SCENECORE_TESTS
  ${_dir}/tests/support/EditingTestSupport.h
  ${_dir}/tests/support/EditingTestSupport.cpp
  ${_dir}/tests/commands/JwCommandArgumentsTest.cpp
  ${_dir}/tests/commands/JwCommandManagerTest.cpp
  ${_dir}/tests/commands/JwUndoBufferTest.cpp
  ${_dir}/tests/commands/JwUndoItemsTest.cpp
  ${_dir}/tests/commands/JwMotionCommandTest.cpp
  ${_dir}/tests/commands/JwNodeFieldCommandsTest.cpp
  ${_dir}/tests/commands/JwImmigrantCommandsTest.cpp)
