#pragma once
// The document's manager of everything between the document and the disk:
// where the project lies and where it is published, one record per local
// file the document refers to (with use counts), the main world file, the
// publishing package, the project file's own section and the world writer.
// It also carries the path and URL conversions the whole program uses.
// Paths are POSIX: '/' separated and case-sensitive.

#include <framework/KxFileMgrServices.h>
#include <framework/KxMgr.h>

#include <cstdio>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class KxDownloadMeterServices;
class KxFieldSheetElement;
class KxFile;
class KxMainFile;
class PrDocument;
class PrMsgManager;
class PrPackageManager;
class PrProducerEngine;
class ZvNode;

class KxFileMgr : public KxMgr, public KxFileMgrServices {
public:
    enum KxSlashType {
        DOS_SLASH = 0,
        URL_SLASH = 1,
        NO_TRAILING_SLASH = 2,
        KEEP_TRAILING_SLASH = 3
    };
    // Write kinds of `writeToFile`: 0 projects and published worlds, 1 an
    // exported plain world.
    enum { WRITE_PROJECT = 0, WRITE_EXPORT = 1 };

    static const char* const gMyName;
    // Fired for each element of a record whose property pages are to be
    // brought up to date; the call data is the element.
    static const QbCallbackID ELEMENT_UI_CB;
    static const char* const dataRelative;  // "<Data Relative>"
    static const char* const vlrRelative;   // "<VLR Relative>"

    explicit KxFileMgr(KxMetaMgr* metaMgr);
    ~KxFileMgr() override;
    KxFileMgr(const KxFileMgr&) = delete;
    KxFileMgr& operator=(const KxFileMgr&) = delete;

    const char* getName() const override { return gMyName; }
    void init();

    // ---- paths and URLs (static) ----
    // "file://" and the absolute path, escaped as the URL asset does; false
    // for a path that is not absolute.
    static bool convertDosToUrl(const std::string& path, std::string& url);
    // The decoded local path of a "file:///" URL; false, `path` untouched,
    // for any other text.
    static bool convertUrlToDos(const std::string& url, std::string& path);
    static bool getUrlFullPath(const std::string& url, std::string& path);
    static bool getUrlFileName(const std::string& url, std::string& name);
    static bool getDosFileName(const std::string& path, std::string& name);
    static bool getDosPath(const std::string& path, std::string& dir);
    static std::vector<std::string> decomposeDosPath(const std::string& path);
    static bool isDosFileInPath(const std::string& dir, const std::string& file);
    static bool isDosFileInDir(const std::string& dir, const std::string& file);
    // Without drives: true for two absolute paths.
    static bool isDosFileOnDrive(const std::string& dir, const std::string& file);
    static bool convertDosToRelativeUrl(const std::string& baseDir, const std::string& file,
                                        std::string& url);
    // Copies a file; a write that fails removes the partial destination.
    static bool copyFile(const std::string& source, const std::string& destination);
    static bool removeFile(const std::string& name);
    // Directory part with its trailing '/'; `normalise` makes it absolute.
    static std::string Dirname(const std::string& path, bool normalise);
    // True when `path` is `dir` or lies below it, compared by whole components.
    static bool IsSubdir(const std::string& dir, const std::string& path, bool validate);
    static std::string RelativePath(const std::string& dir, const std::string& path, bool validate,
                                    KxSlashType slash);
    // Absolute form with "." and ".." resolved; "" for an empty path.
    static std::string ValidatePathname(const std::string& path, KxSlashType slash,
                                        KxSlashType ending);
    // TMPDIR, else TMP, else /tmp.
    static std::string tempDir();

    // ---- conversions against the data and the project directory ----
    QbString convertPathToAbsolute(const QbString& path) override;
    QbString convertPathToRelative(const QbString& path) override;
    QbString convertURLToAbsolute(const QbString& url) override;
    QbString convertURLToRelative(const QbString& url) override;
    std::string toAbsolute(const std::string& path) const;
    std::string toRelative(const std::string& path) const;
    std::string urlToAbsolute(const std::string& url) const;
    std::string urlToRelative(const std::string& url) const;

    // ---- state ----
    void setVlrFile(const std::string& path);
    const std::string& getProjectDir() const { return projectDir; }
    const std::string& getPubDir() const { return publishDir; }
    std::string getPublishFile() const;
    void setCompressed(bool on);
    bool isCompressed() const;
    KxMainFile* getMainFile() const { return mainFile.get(); }
    PrPackageManager& getPackageManager() const { return *packageManager; }
    PrProducerEngine& getProducerEngine() const { return *producerEngine; }
    // The data directory of the relative form; the application's by default.
    void setDataDir(const std::string& dir) { dataDir = dir; }
    std::string getDataDir() const;
    void setDownloadMeter(KxDownloadMeterServices* meter) { downloadMeter = meter; }
    KxDownloadMeterServices* getDownloadMeter() const { return downloadMeter; }
    // The document's published part ("DOC__PUBLISH_ROOT").
    void setPublishRoot(ZvNode* root) { publishRoot = root; }

    // ---- registry ----
    KxFile* get(const std::string& name) const;
    const std::map<std::string, KxFile*>& getFiles() const { return registry; }
    void ref(const std::string& name) { refImpl(name, false); }
    void unref(const std::string& name) { unrefImpl(name, false); }
    void refChild(const std::string& name) { refImpl(name, true); }
    void unrefChild(const std::string& name) { unrefImpl(name, true); }
    void updateElementUserInterfaces() const;
    void addElementUrl(KxFieldSheetElement* element, const QbString& property);
    void deleteElementUrl(KxFieldSheetElement* element, const QbString& property);
    // What the asset and effect managers' added and deleted callbacks do:
    // an element with a "url" is followed and its file counted.
    void elementAdded(void* element);
    void elementDeleted(void* element);

    static bool canCopy(const std::string& pubDir, const std::string& file);
    static bool canLink(const std::string& pubDir, const std::string& file);
    static bool isDefaultCopy(const std::string& pubDir, const std::string& file);
    bool canCopy(const std::string& file) const { return canCopy(publishDir, file); }
    bool canLink(const std::string& file) const { return canLink(publishDir, file); }
    bool isDefaultCopy(const std::string& file) const { return isDefaultCopy(publishDir, file); }

    PrDocument* addDoc(const std::string& name);
    PrDocument* findDoc(const std::string& name) const;

    // ---- project file ----
    // Writes `root` with the header of `kind`; false when a write fails.
    bool writeToFile(FILE* fp, ZvNode* root, int kind, int compress);
    // Writes `root` to `path` through a temporary file beside it that is
    // renamed over `path` only when every write and the close succeeded, so
    // a failed save leaves the previous file as it was.
    bool saveToPath(const std::string& path, ZvNode* root, int kind, int compress);
    bool openStdioFile(int forReading, const std::string& path);
    bool writeDoc(int resetDirty, int compress);
    bool writeDefault();
    unsigned long getSizeOfFile();
    unsigned long getMainSize() const { return mainSize; }
    void write(std::ostream& os, const std::string& projectFile);
    bool read(std::istream& is, const std::string& projectFile, long version, bool merge);
    // The quoted token: apostrophes around the text, an apostrophe inside
    // doubled.
    static void writeString(std::ostream& os, const std::string& text);
    static bool readString(std::istream& is, std::string& text);
    // For tests: consulted before each block of bytes is written; false
    // makes that write fail as a full disk would.
    using WriteFaultHook = std::function<bool(std::size_t bytes)>;
    static void setWriteFaultHook(WriteFaultHook hook);

    // ---- publishing ----
    bool setPublishFile(const std::string& file);
    bool publish();
    bool discover();
    // Asks the user through the error manager's message box.
    static int postQueryMessage(const QbString& module, unsigned long stringId,
                                const char* argument, unsigned long type);
    // The optimiser's directory: NIMBRA_OPTIMIZER_DIR when set, else the
    // running program's.
    static std::string optimizerDir();

protected:
    bool setupBackupDir(std::string& dir);
    bool cleanupBackupDir(const std::string& dir);

private:
    friend class KxFile;
    std::string normalise(const std::string& name) const;
    void refImpl(const std::string& name, bool child);
    void unrefImpl(const std::string& name, bool child);
    void urlChanged(void* callData);
    static void assetAddedCB(QbCallbackObj* sender, void* clientData, void* callData);
    static void assetDeletedCB(QbCallbackObj* sender, void* clientData, void* callData);
    static void urlChangedCB(QbCallbackObj* sender, void* clientData, void* callData);
    std::vector<KxFile*> records() const;
    static bool writeBytes(FILE* fp, const void* data, std::size_t size);

    std::string projectDir = "Uninitialized Value";
    std::string publishDir;
    std::string dataDir;
    std::unique_ptr<KxMainFile> mainFile;
    std::map<std::string, KxFile*> registry;
    std::unique_ptr<PrPackageManager> packageManager;
    std::unique_ptr<PrMsgManager> msgManager;
    std::unique_ptr<PrProducerEngine> producerEngine;
    FILE* openFile = nullptr;
    unsigned long mainSize = 0;
    KxDownloadMeterServices* downloadMeter = nullptr;
    ZvNode* publishRoot = nullptr;
};
