#pragma once
// Plain-text diagnostics: the system report (operating system, priorities,
// processors, memory, loaded rendering libraries), the process environment,
// and stack traces with the name of the fault that stopped the program. Every
// operation appends to the caller's text and never clears it.

#include <basics/QbString.h>

#include <cstdint>

class QbSystemInfo {
public:
    static void get(QbString& text);
    static void getProcessEnvironment(QbString& text);

    // Names of the report's values ("*unknown*" for others).
    static const char* processPriorityName(int priorityClass);
    static const char* threadPriorityName(int priority);
    static const char* processorTypeName(int type);
};

// What stopped the program: the fault code and, when known, the signal
// context of the fault.
struct QbExceptionInfo {
    uint32_t code = 0;
    const void* context = nullptr;  // ucontext_t of a signal handler
};

class QbStackTrace {
public:
    // The calling thread's stack.
    static void get(QbString& text);
    // "Exception code: XXXXXXXX NAME\n" and the stack at the fault.
    static void get(const QbExceptionInfo& info, QbString& text);
    // The stack of a signal context (traced from the handler's own stack).
    static void get(const void* context, QbString& text);

    // The fault code a signal stands for (SIGSEGV: 0xC0000005); 0 for none.
    static uint32_t codeForSignal(int signal);
    // The code's name without the "EXCEPTION_" prefix, or "*unknown*".
    static const char* exceptionName(uint32_t code);
};
