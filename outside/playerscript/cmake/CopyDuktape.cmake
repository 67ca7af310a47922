# Copies Duktape's amalgamated source from SOURCE_DIR into OUTPUT_DIR and
# writes its configuration header with the execution-time check switched on:
# the interrupt counter runs it, ypScriptTimedOut answers it. Errors travel
# as C++ exceptions, so the library's own frames unwind normally.
foreach(file duktape.c duktape.h)
  configure_file(${SOURCE_DIR}/${file} ${OUTPUT_DIR}/${file} COPYONLY)
endforeach()

file(READ ${SOURCE_DIR}/duk_config.h config)

# Replaces the one line `from` by `to`; a missing line is an error.
function(switch_option from to)
  string(FIND "${config}" "${from}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "duk_config.h of ${SOURCE_DIR} has no line '${from}'")
  endif()
  string(REPLACE "${from}\n" "${to}\n" config "${config}")
  set(config "${config}" PARENT_SCOPE)
endfunction()

switch_option("#undef DUK_USE_INTERRUPT_COUNTER" "#define DUK_USE_INTERRUPT_COUNTER")
switch_option("#undef DUK_USE_EXEC_TIMEOUT_CHECK"
  "int ypScriptTimedOut(void* udata);\n#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) ypScriptTimedOut(udata)")
switch_option("#undef DUK_USE_CPP_EXCEPTIONS" "#define DUK_USE_CPP_EXCEPTIONS")

file(WRITE ${OUTPUT_DIR}/duk_config.h.new "${config}")
# Unchanged text keeps its time stamp, so nothing rebuilds needlessly.
configure_file(${OUTPUT_DIR}/duk_config.h.new ${OUTPUT_DIR}/duk_config.h COPYONLY)
file(REMOVE ${OUTPUT_DIR}/duk_config.h.new)
