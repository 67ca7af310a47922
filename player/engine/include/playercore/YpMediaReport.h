#pragma once
// What the media nodes (AudioClip, MovieTexture) tell the user about their
// media: the media core's error codes as log lines, the file name of the
// asset for the nodes' own messages, and the audio/video capability report.

#include <mutex>
#include <string>

class MvManager;

class YpMediaReport {
public:
    virtual ~YpMediaReport() = default;

    // Logs the info line that belongs to a media core error code.
    virtual void reportError(int code);
    // Keeps the part of the URL after its last '/' (all of it when none).
    virtual void setFileName(const char* url);
    // Logs the media manager's diagnostics, or that there are none.
    virtual void reportCapabilities();

    void setMediaManager(MvManager* manager) { manager_ = manager; }
    // A copy: the fetch sets the name on the host's thread while the node's
    // messages read it on others.
    std::string getFileName() const;

private:
    MvManager* manager_ = nullptr;
    mutable std::mutex mutex_;
    std::string fileName_ = "<no fileName>";
};
