#pragma once
// For targets whose reader takes a path: one scratch folder a process, made
// on first use and removed at exit, and the input written into it.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzscratch {

inline const std::string& folder() {
    struct Folder {
        Folder() {
            char pattern[] = "/tmp/nimbra-fuzz-XXXXXX";
            const char* made = mkdtemp(pattern);
            if (made == nullptr) std::abort();
            path = made;
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };
    static Folder f;
    return f.path;
}

// Writes `size` bytes to `name` in the scratch folder; the full path.
inline std::string write(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = folder() + "/" + name;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);
    return path;
}

inline std::string read(const std::string& path) {
    std::string text;
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
        std::fclose(in);
    }
    return text;
}

}  // namespace fuzzscratch
