# Runtime of the engine: transactions and their manager, transaction sources,
# the scene clock and node collector, URLs and UTF-8 text.
list(APPEND PLAYERCORE_SOURCES
  src/runtime/YpTransaction.cpp
  src/runtime/YpTransactionManager.cpp
  src/runtime/YpTransactionSource.cpp
  src/runtime/YpTimerQueue.cpp
  src/runtime/YpNodeAuditor.cpp
  src/runtime/YpNodeCollector.cpp
  src/runtime/YpURL.cpp
  src/runtime/YpUTF8.cpp)
list(APPEND PLAYERCORE_HEADERS
  include/playercore/YpResult.h
  include/playercore/YpTransaction.h
  include/playercore/YpTransactionManager.h
  include/playercore/YpExecutionContext.h
  include/playercore/YpHostServices.h
  include/playercore/YpTransactionSource.h
  include/playercore/YpTimerQueue.h
  include/playercore/YpNodeAuditor.h
  include/playercore/YpNode.h
  include/playercore/YpNodeCollector.h
  include/playercore/YpURL.h
  include/playercore/YpUTF8.h)
list(APPEND PLAYERCORE_TESTS
  tests/runtime/YpTransactionManagerTest.cpp
  tests/runtime/YpTimerQueueTest.cpp
  tests/runtime/YpNodeCollectorTest.cpp
  tests/runtime/YpNodeAuditorTest.cpp
  tests/runtime/YpURLTest.cpp
  tests/runtime/YpUTF8Test.cpp)
