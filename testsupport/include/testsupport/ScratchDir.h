#pragma once
// A private directory for one test's files, made under the system's temporary
// directory (TMPDIR is honoured) and removed with everything in it when the
// object goes. A directory that cannot be made fails the test.

#include <string>

namespace testsupport {

class ScratchDir {
public:
    // `prefix` names the directory so a leftover one says whose it was.
    explicit ScratchDir(const std::string& prefix = "nimbra-test");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    // The path of `name` inside the directory; nothing is made.
    std::string file(const std::string& name) const;
    // Writes `contents` to `name` (making folders on the way); answers its path.
    std::string write(const std::string& name, const std::string& contents) const;
    // The whole contents of `name`, empty when it cannot be read.
    std::string read(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace testsupport
