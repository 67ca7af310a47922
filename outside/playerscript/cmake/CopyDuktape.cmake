# Copies Duktape's amalgamated source from SOURCE_DIR into OUTPUT_DIR and
# writes its configuration header with the execution-time check switched on:
# the interrupt counter runs it, ypScriptTimedOut answers it. Errors travel
# as C++ exceptions, so the library's own frames unwind normally.
configure_file(${SOURCE_DIR}/duktape.h ${OUTPUT_DIR}/duktape.h COPYONLY)

# The regular-expression matcher runs in C without the interpreter's
# interrupts: it asks the same execution-time check every 65536 steps, and
# stops with its step-limit error once that says the time is up.
file(READ ${SOURCE_DIR}/duktape.c source)
set(step_check "if (re_ctx->steps_count >= re_ctx->steps_limit) {")
string(FIND "${source}" "${step_check}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "duktape.c of ${SOURCE_DIR} has no regular-expression step check")
endif()
string(REPLACE "${step_check}"
  "if (re_ctx->steps_count >= re_ctx->steps_limit ||
		    ((re_ctx->steps_count & 0xffffU) == 0 && ypScriptTimedOut(re_ctx->thr->heap->heap_udata))) {"
  source "${source}")
file(WRITE ${OUTPUT_DIR}/duktape.c.new "${source}")
configure_file(${OUTPUT_DIR}/duktape.c.new ${OUTPUT_DIR}/duktape.c COPYONLY)
file(REMOVE ${OUTPUT_DIR}/duktape.c.new)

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
