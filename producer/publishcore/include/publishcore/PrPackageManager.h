#pragma once
// The publishing package: the documents with their input and output names,
// the trusted references (published as they are, never copied or rewritten),
// the URL mappings into the staging tree, the staging directory and the
// output options. It decides every output name, rewrites references for the
// output location, makes the output folders and saves itself as a state
// file. The authoring program's file manager adds documents and asks for
// output names; the producer engine drives discovery and collection over it.
// Paths use '/' and compare exactly.

#include <memory>
#include <string>
#include <vector>

class PrDocument;

class PrPackageManager {
public:
    enum Org { Flat = 0, Mirrored = 1 };
    enum InOut { In = 0, Out = 1 };

    PrPackageManager();
    explicit PrPackageManager(const std::string& stagingDir);
    // Copies share the documents.
    PrPackageManager(const PrPackageManager& other);
    PrPackageManager& operator=(const PrPackageManager& other);
    virtual ~PrPackageManager();

    std::string GetStagingDir() const { return stagingDir_; }
    void SetStagingDir(const std::string& dir) { stagingDir_ = dir; }
    Org GetStagingStructure() const { return structure_; }
    void SetStagingStructure(Org structure) { structure_ = structure; }
    bool GetGzip() const { return gzip_; }
    void SetGzip(bool gzip) { gzip_ = gzip; }
    bool GetOptimizeTextures() const { return optimizeTextures_; }
    void SetOptimizeTextures(bool optimize) { optimizeTextures_ = optimize; }
    int GetFloatPrecision() const { return floatPrecision_; }
    // -1 (the writer's own) or 0 to 8 digits; other values are clamped.
    void SetFloatPrecision(int precision);

    // Documents, identified by input name. Adding a name again counts it
    // once more; a trusted name is not added (false).
    bool AddDoc(const std::string& inputName, bool root);
    // Counts down; the document leaves at zero. False for an unknown name.
    bool RemoveDoc(const std::string& inputName);
    void RemoveAllDocs();
    int GetDocCount() const { return docCount_; }
    PrDocument* GetFirstDoc();
    PrDocument* GetNextDoc();
    PrDocument* GetCurrDoc() const { return currDoc_; }
    bool hasDocument(const std::string& inputName) const;

    // Trusted references. AddTrustedRef answers true when the path was
    // already listed, false when it was appended.
    bool AddTrustedRef(const std::string& path);
    bool RemoveTrustedRef(const std::string& path);
    void RemoveAllTrustedRefs();
    int GetTrustedRefCount() const { return trustedCount_; }
    const std::string* GetFirstTrustedRef();
    const std::string* GetNextTrustedRef();
    const std::string* GetCurrTrustedRef() const { return currTrusted_; }
    bool hasTrustedRef(const std::string& path) const;
    // Whether a trusted entry is the path or one of its folders.
    bool IsTrustedRef(const std::string& path) const;

    // A name in the staging directory that no document has as output yet.
    std::string GenerateOutputName(const std::string& inputPath);
    bool NameExists(const std::string& name, InOut which) const;
    // Every document's output name, in list order.
    void setAllOutputNames();
    // Makes every missing folder of the path's folder part; throws
    // PrException when one cannot be made.
    static void MkDirForDoc(const std::string& outputPath);

    // Mappings from a source folder or file to a relative place in the
    // staging tree. The error is the text of the first rule broken.
    bool isValidMapping(const std::string& from, const std::string& to, std::string& error) const;
    bool addMapping(const std::string& from, const std::string& to);
    bool removeMapping(const std::string& from);
    int findMappingUsingFrom(const std::string& from) const;
    int getNumMappings() const { return static_cast<int>(mapFroms_.size()); }
    std::string getIthFrom(int i) const;
    std::string getIthTo(int i) const;

    // The URL to write into the document's output for one of its URLs.
    std::string GetRelativeUrl(const PrDocument* document, const std::string& url) const;

    // The state file: staging directory, options, root documents, trusted
    // references and mappings.
    static bool writePackage(const PrPackageManager& manager, const std::string& path);
    // A new manager, or null for a file that is not a package state.
    static std::unique_ptr<PrPackageManager> readPackage(const std::string& path);
    static bool GetDirectoryOfPkg(const std::string& path, std::string& directory);

private:
    friend class PrProducerEngine;

    // The document at a position of the list, or null.
    PrDocument* docAt(int position) const;
    std::shared_ptr<PrDocument> GetDocPtr(const std::string& inputName, bool root) const;
    static std::shared_ptr<PrDocument> GetDocPtr(int type);
    int findDoc(const std::string& inputName) const;
    void setOutputName(PrDocument* document, int position);
    bool isUnique(const std::string& name, int position) const;
    static int scoreMapping(const std::string& from, const std::string& path);
    int findMappingToApply(const std::string& path) const;
    std::string applyMapping(const std::string& path, int i) const;
    // The staging directory and a name joined by exactly one '/'.
    std::string inStage(const std::string& name) const;

    PrDocument* currDoc_ = nullptr;
    std::string stagingDir_;
    Org structure_ = Flat;
    const std::string* currTrusted_ = nullptr;
    int docCount_ = 0;
    int trustedCount_ = 0;
    bool gzip_ = true;
    bool optimizeTextures_ = true;
    int floatPrecision_ = -1;
    std::vector<std::shared_ptr<PrDocument>> docs_;
    size_t docCursor_ = 0;
    std::vector<std::string> trusted_;
    size_t trustedCursor_ = 0;
    std::vector<std::string> mapTos_;
    std::vector<std::string> mapFroms_;
};
