/*
 * Joins function and message into the what() text and keeps both, with the source position, for
 * the getters.
 */
#include <publishutil/PrException.h>

PrException::PrException(const std::string& message, const std::string& function,
                         std::source_location where)
    : std::runtime_error(function + ": " + message),
      message_(message),
      function_(function),
      file_(where.file_name()),
      line_(static_cast<int>(where.line())) {}
