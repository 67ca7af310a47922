# Session tests: a desktop program run as a person uses it, under Xvfb with
# a window manager, driven by real pointer and key events (scripts/session).

# nimbra_session(<name> SCRIPT <file> LABEL <label> [TIMEOUT <seconds>] COMMAND <program> [args...])
# A session file (Python, see scripts/session) driving the program; CTest
# entry session.<name>, labelled session, slow and the given label.
# Screenshots and the program's output land in build/<kind>/session-shots/<name>.
function(nimbra_session name)
  cmake_parse_arguments(A "" "SCRIPT;LABEL;TIMEOUT" "COMMAND" ${ARGN})
  if(NOT A_SCRIPT OR NOT A_COMMAND)
    message(FATAL_ERROR "nimbra_session(${name}) needs SCRIPT and COMMAND")
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  add_test(NAME session.${name}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/session --build ${CMAKE_BINARY_DIR} --timeout ${A_TIMEOUT}
            ${CMAKE_BINARY_DIR}/session-shots/${name} ${A_SCRIPT} ${A_COMMAND})
  # The session's own limit ends it with its screenshots and the program's
  # output; CTest's stands behind it.
  math(EXPR ctest_timeout "${A_TIMEOUT} + 30")
  # Sessions time real pointer and menu events: one at a time, with no other
  # test loading the machine, so a busy machine cannot make them miss.
  set_tests_properties(session.${name} PROPERTIES LABELS "session;slow;${A_LABEL}"
    TIMEOUT ${ctest_timeout} RUN_SERIAL TRUE)
endfunction()
