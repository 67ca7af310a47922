#pragma once
// A path split into its parts, the way the publishing core builds output
// names: drive (always empty on POSIX), folder (with its closing '/'), base
// name and extension (with its '.'). The parts joined give the path back.

#include <string>

class PrPathname {
public:
    PrPathname() = default;
    explicit PrPathname(const std::string& path) { setPath(path); }

    void setPath(const std::string& path);
    std::string getPath() const { return drive + dir + fname + ext; }
    // Base name and extension.
    std::string getFileName() const { return fname + ext; }

    std::string drive;
    std::string dir;
    std::string fname;
    std::string ext;
};
