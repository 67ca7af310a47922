/*
 * Creates a uniquely named directory and keeps its path in path_, against which file(), and
 * through it write() and read(), resolve names; the destructor deletes the tree.
 */
#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

ScratchDir::ScratchDir(const std::string& prefix) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's inside `pattern` itself, so afterwards the string holds the
    // real name.
    if (ec || mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a scratch directory like " << pattern;
        // The recorded failure alone would let the test run on, so the throw stops it from using a
        // directory that does not exist.
        throw std::runtime_error("no scratch directory");
    }
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // With the error code, a file that cannot be deleted does not raise an exception out of the
    // destructor.
    fs::remove_all(path_, ec);
}

std::string ScratchDir::file(const std::string& name) const {
    return (fs::path(path_) / name).string();
}

std::string ScratchDir::write(const std::string& name, const std::string& contents) const {
    std::string p = file(name);
    std::error_code ec;
    // The error is not looked at here: a missing folder makes the open below fail, and that is
    // reported.
    fs::create_directories(fs::path(p).parent_path(), ec);
    std::ofstream out(p, std::ios::binary);
    out << contents;
    if (!out) ADD_FAILURE() << "cannot write " << p;
    return p;
}

std::string ScratchDir::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
