#pragma once
// The error the publishing core throws where it cannot go on with one
// document (a folder that cannot be made, a file without a size); the
// producer engine catches it and reports it for that document.

#include <source_location>
#include <stdexcept>
#include <string>

class PrException : public std::runtime_error {
public:
    PrException(const std::string& message, const std::string& function,
                std::source_location where = std::source_location::current());

    const std::string& getMessage() const { return message_; }
    const std::string& getFunction() const { return function_; }
    const std::string& getFile() const { return file_; }
    int getLine() const { return line_; }

private:
    std::string message_;
    std::string function_;
    std::string file_;
    int line_;
};
