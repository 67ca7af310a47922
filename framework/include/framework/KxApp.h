#pragma once
// The base of the authoring program's application object: a singleton that
// finds the data directory and its sub-directories and declares what every
// module needs of the program (the active document, the status bar, the
// project file header). The shell's application derives from it.

#include <string>

class KxDocServices;
class KxMetaMgr;

class KxApp {
public:
    // Finds the installation from the registry's "InstallRoot" and the
    // program's own path; a program not under the registered root is a
    // developer run.
    KxApp();
    virtual ~KxApp();
    KxApp(const KxApp&) = delete;
    KxApp& operator=(const KxApp&) = delete;

    static KxApp* getApp() { return mygTheApp; }

    bool isDeveloperBuild() const { return developer; }
    const std::string& getInstallDir() const { return installDir; }
    const std::string& getDataDir();
    const std::string& getProtoDir();
    const std::string& getMaterialDir();
    const std::string& getMediaDir();
    const std::string& getClipartDir();

    virtual KxDocServices* getActiveDoc() = 0;
    virtual KxMetaMgr* getActiveMetaMgr() = 0;
    virtual void setStatusText(int pane, const char* text) = 0;
    // Kind 1: the header without a version; else the header projects are
    // saved with.
    virtual const char* getFileHeader(int kind) = 0;

    static const char* const installKey;

protected:
    // For tests: the program path given instead of the process's own.
    explicit KxApp(const std::string& programPath);

private:
    void locate(const std::string& programPath);
    const std::string& subDir(std::string& dir, const char* suffix);

    static KxApp* mygTheApp;
    std::string protoDir, materialDir, mediaDir, clipartDir, dataDir;
    bool developer = true;
    std::string installDir;
};
