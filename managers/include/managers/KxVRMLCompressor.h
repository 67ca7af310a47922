#pragma once
// Shortens a written VRML97 world before publishing: indentation and blank
// runs go, script comments go, and every identifier that is not a reserved
// word of VRML97 or of the script languages gets a short generated name,
// the same one throughout the text. The file manager's world writer uses one
// compressor per written world.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// Word-to-short-name table that also generates the names.
class KxStringCompressor {
public:
    // Adds `word` as mapping to itself unless it is already known.
    void defReservedWord(const char* word);
    // The short name of `word`, made on first use; owned by the table.
    const char* mapWord(const std::string& word);

private:
    std::string nextName();

    std::unordered_map<std::string, std::string> from;
    std::unordered_set<std::string> to;
    int nextNameNumber = 0;
};

class KxVRMLCompressor {
public:
    KxVRMLCompressor();
    ~KxVRMLCompressor();
    KxVRMLCompressor(const KxVRMLCompressor&) = delete;
    KxVRMLCompressor& operator=(const KxVRMLCompressor&) = delete;

    // The shortened form of the `length` bytes at `buffer`. The output is
    // built apart from the input: generated names may be longer than the
    // words they replace, so shortening in place could overrun unread text.
    std::string compressVRMLBuffer(const char* buffer, std::size_t length);

    // The reserved words, sorted and without repeats.
    static const char* const* reservedWords(std::size_t& count);
    static bool isReservedWord(std::string_view word);

private:
    std::string mapString(const std::string& name);

    std::unique_ptr<KxStringCompressor> compressor;
};
