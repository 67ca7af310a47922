#pragma once
// Reads the content of a data: URL the way the player always has: the type
// before the first ',' or ';', then ",payload", ";,payload" or
// ";base64,payload". The player's data: handler and the transfers use it.

#include <string>

namespace webfetch {

class DataUrl {
public:
    enum class Error {
        None,
        MalformedUrl,  // no ':' at all
        MissingComma,  // ';' followed by neither "base64," nor ','
    };

    // Fills mimeType ("" when the URL names none) and payload, or answers
    // the error and leaves both empty. The payload is not %-decoded.
    static Error parse(const std::string& url, std::string& mimeType, std::string& payload);
    // The message the player shows for an error.
    static const char* message(Error error);
    // Standard-alphabet base64; every other character ('=' and line breaks
    // too) is skipped, and a lone final character gives nothing.
    static std::string decodeBase64(const std::string& text);
};

}  // namespace webfetch
