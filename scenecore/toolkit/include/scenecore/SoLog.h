#pragma once
// The toolkit log that the default error handler writes to. It writes
// nothing: messages reach users only through handlers that clients install.

#include <cstdarg>

class SoLog {
public:
    static void vpost(const char* format, va_list args);
};
