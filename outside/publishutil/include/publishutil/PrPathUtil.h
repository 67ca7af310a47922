#pragma once
// Lexical path and URL tests of the publishing core. Nothing here touches the
// file system: links are not followed, so a path is judged by its text.

#include <string>

// Removes "." parts, doubled '/' and each ".." with the part before it; ".."
// at the root stays at the root, and leading ".." of a relative path stay.
// A closing '/' is kept.
void CanonicalizePath(std::string& path);

// Whether the URL names a local file: a "file:" URL or a plain path (no
// scheme of its own).
bool IsLocalUrl(const std::string& url);

// Whether `path` lies below the folder `dir` (both canonicalised first; the
// folder itself is not inside itself). An empty folder holds nothing.
bool IsInDir(const std::string& path, const std::string& dir);
