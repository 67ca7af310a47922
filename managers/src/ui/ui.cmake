# The UI services of the managers: resource modules, the error manager and
# the dialog, page and sheet bases.
set(MANAGERS_UI_SOURCES
  src/ui/KxResourceMgr.cpp
  src/ui/KxCDialog.cpp
  src/ui/KxCPropertyPage.cpp
  src/ui/KxCPropertySheet.cpp
  src/ui/KxOneShotWarningDialog.cpp
  src/ui/KxErrorMgr.cpp
)
set(MANAGERS_UI_HEADERS
  include/managers/KxResourceMgr.h
  include/managers/KxCDialog.h
  include/managers/KxCPropertyPage.h
  include/managers/KxCPropertySheet.h
  include/managers/KxOneShotWarningDialog.h
  include/managers/KxErrorMgr.h
  include/managers/KxModuleDialog.h
)
set(MANAGERS_UI_TESTS
  tests/ui/KxResourceMgrTest.cpp
  tests/ui/KxErrorMgrTest.cpp
  tests/ui/KxDialogBasesTest.cpp
)
