#pragma once
// Temporary files of this process: made with mkstemp (mode 0600) in TMPDIR,
// else TMP, else /tmp, and listed, so that a shutdown sweep deletes exactly
// the files this process made and never those of other programs.

#include <string>

namespace webfetch {

class TempFiles {
public:
    // Makes "<dir>/<prefix>XXXXXX", open for reading and writing (closed on
    // exec). Answers the descriptor and fills `path`, or -1 with a message in
    // `error`. A prefix is 1-32 letters, digits, '_', '-' or '.', not
    // starting with '.'.
    static int create(const std::string& prefix, std::string& path, std::string& error);
    // Deletes one listed file and forgets it; false (nothing deleted) for a
    // path this process did not make.
    static bool remove(const std::string& path);
    static bool isListed(const std::string& path);
    // Deletes every listed file still there and empties the list; answers
    // how many were deleted. Also runs when the process exits normally.
    static int sweep();
    // The directory new files go to.
    static std::string directory();
};

}  // namespace webfetch
