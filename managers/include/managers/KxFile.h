#pragma once
// The file manager's record of one local file the document refers to: its
// use counts, whether publishing copies it or links it where it lies, the
// files it refers to in turn, the elements that use it, and the four
// transactional steps of publishing and of moving the publish location.
// The main world file derives from it.

#include <basics/QbCallbackObj.h>

#include <iosfwd>
#include <list>
#include <string>

class KxFileMgr;
class KxSelectableElement;
class PrDocument;

class KxFile : public QbCallbackObj {
public:
    KxFile(KxFileMgr* mgr, const std::string& path);
    ~KxFile() override;
    KxFile(const KxFile&) = delete;
    KxFile& operator=(const KxFile&) = delete;

    virtual std::string getUrl() const;
    virtual std::string getFile() const { return localPath; }
    virtual std::string getPublishFile() const;
    virtual bool canCopy() const;
    virtual bool canLink() const;
    virtual bool discover();
    virtual void saveDirMoved(const std::string&) {}

    virtual bool prePublish(const std::string& backupDir);
    virtual bool execPublish();
    virtual bool undoPublish();
    virtual bool cleanupPublish();
    virtual bool preSetPubDir(const std::string& newDir);
    virtual bool execSetPubDir(const std::string& newDir);
    virtual bool undoSetPubDir(const std::string& newDir);
    virtual bool cleanupSetPubDir(const std::string& newDir);
    virtual void updatePublishName();
    virtual void init();
    // Lets go of the children and the publishing document before deletion.
    virtual void destroy();
    virtual void write(std::ostream& os) const;
    virtual bool read(std::istream& is);

    unsigned long getUses() const { return directUses; }
    unsigned long getTotalUses() const { return totalUses; }
    unsigned long getUsesToClaim() const { return usesToClaim; }
    bool isPrimary() const { return directUses > 0; }
    bool isCopy() const { return copy; }
    bool isLink() const { return !copy; }
    bool isValid() const { return valid; }
    // 0 copied, 1 linked, both choices possible; 2 and 3 the same when not.
    unsigned long getCopyLinkState() const;
    unsigned long getSize() const;
    float getTime() const { return downloadTime; }
    void setTime(float t) { downloadTime = t; }
    long getModificationTime() const { return modificationTime; }
    long getPublishTime() const { return publishTime; }
    QbString getType() const;
    QbString getSubtype() const;
    const std::list<std::string>& getChildren() const { return children; }
    PrDocument* getDocument() const { return document; }

    bool setCopy(bool copy);
    void addElement(KxSelectableElement* element);
    void deleteElement(KxSelectableElement* element);
    const std::list<KxSelectableElement*>& getElements() const { return elements; }
    void updateElementUI() const;

protected:
    explicit KxFile(KxFileMgr* mgr);
    virtual bool canCopy(const std::string& dir) const;
    virtual bool canLink(const std::string& dir) const;
    bool isDefaultCopy() const;
    void releaseChildren();

    std::list<KxSelectableElement*> elements;
    PrDocument* document = nullptr;
    KxFileMgr* mgr;
    unsigned long totalUses = 0;
    bool copy = false;
    std::string localPath;
    std::string publishName;
    unsigned long directUses = 0;
    unsigned long size = 0;
    float downloadTime = 0;
    long modificationTime = 0;
    long publishTime = 0;
    std::list<std::string> children;
    bool valid = false;
    bool overwrite = false;
    std::string backupPath;
    bool published = false;  // this run wrote the publish file
    bool switchPending = false;
    bool switched = false;
    unsigned long usesToClaim = 0;

private:
    friend class KxFileMgr;
};

// The published world: generated from the document at every publishing
// run, shortened, run through the optimiser, and published under the file
// the user chose.
class KxMainFile : public KxFile {
public:
    explicit KxMainFile(KxFileMgr* mgr);
    ~KxMainFile() override;

    bool discover() override;
    bool prePublish(const std::string& backupDir) override;
    bool execPublish() override;
    bool cleanupPublish() override;
    void updatePublishName() override;
    void init() override;
    void destroy() override {}
    void saveDirMoved(const std::string&) override {}
    virtual void setPublishFile(const std::string& file);
    std::string getMainPublishFile() const { return publishName; }
    const std::string& getGeneratedWorld() const { return generatedWorld; }

    // A new, empty "velora_publish*.wrl" in the temporary directory, made
    // atomically; false when none could be made.
    static bool generateUniqueWrl(std::string& name);
    // Writes the document's world into a new temporary file and, with
    // `optimize`, runs the optimiser over it; `name` is the world to publish.
    bool createMainWrl(std::string& name, int optimize);

private:
    void removeGeneratedDoc(const std::string& path);

    std::string generatedWorld;
    std::string optimizedDir;  // the private directory of the optimiser's output
    unsigned long unpublishedSize = 0;
};
