#pragma once
// Finding font files for Windows face names through fontconfig.

#include <string>
#include <vector>

namespace plat {

// A Windows face name taken apart: the family fontconfig should look for and
// the style its suffix asks for.
struct FaceRequest {
    std::string family;
    bool bold = false;
    bool italic = false;
};

// "Arial Bold Italic" -> {"Liberation Sans", bold, italic}. Suffixes and the
// three Windows families compare without regard to case, as on Windows.
FaceRequest parseFaceName(const std::string& name);

struct FaceFile {
    std::string path;
    int index = 0;
};

// TrueType faces for `request`, best first, DejaVu Sans behind everything
// the request names. With `namedOnly`, only faces of the requested family
// itself (no substitutes). Thread-safe.
std::vector<FaceFile> matchFaces(const FaceRequest& request, const std::string& language,
                                 bool namedOnly = false);

// Every installed TrueType face, sorted by file and index. Thread-safe.
std::vector<FaceFile> listTrueTypeFiles();

}  // namespace plat
