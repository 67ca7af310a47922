#pragma once
// What the preview commands call on the document's preview view: show a
// world by URL, and keep the temporary world files of earlier previews
// until the next preview or shut-down deletes them. The preview view of
// the authoring program implements this.

#include <string>

class KxPreviewViewServices {
public:
    virtual ~KxPreviewViewServices() = default;
    // Hands the player a new world; "file:" followed by a local path.
    virtual void setWorldUrl(const std::string& url) = 0;
    // Deletes the temporary worlds added so far.
    virtual void deleteTempFiles() = 0;
    // Takes over a temporary world, to be deleted by deleteTempFiles.
    virtual void addTempFile(const std::string& path) = 0;
};
