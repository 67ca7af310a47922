#pragma once
// A VRML world of a publishing package: read with the scene reader, its
// authoring-only nodes replaced by their publishable form, its URLs
// collected (Discover) or rewritten for the output (Collect), equal textures
// shared when the package asks, a credit line naming the authoring
// application added to its WorldInfo, and written, gzip-compressed when
// asked or when its source was.

#include <publishcore/PrDocument.h>

class SbString;
class ZvFileContext;
class ZvFileReader;
class ZvGroup;

class PrVrmlDocument : public PrDocument {
public:
    // Each constructor starts the scene libraries once per process.
    PrVrmlDocument();
    PrVrmlDocument(const std::string& inputName, bool root);
    PrVrmlDocument(const PrVrmlDocument& other);
    PrVrmlDocument& operator=(const PrVrmlDocument& other) = default;

    PrDocumentType::Types IsA() const override { return PrDocumentType::Vrml; }
    bool Discover(PrProducerEngine* engine, std::list<std::string>& references) override;
    bool Collect(PrProducerEngine* engine) override;

    // The application credit: resource 128 (after 127 with the extra line)
    // appended to the info of the first WorldInfo, or of a new one put first.
    void addDogPiss(ZvGroup* group, bool withExtraLine);
    // The scene libraries' sub-header text on one line, trimmed.
    static std::string getAppName();

private:
    ZvGroup* readFile(ZvFileReader& reader, ZvFileContext& context);
    ZvGroup* getScene(ZvFileReader& reader, ZvFileContext& context);
    void preDiscoverOptimize(ZvGroup*& group, ZvFileContext& context);
    void preCollectOptimize(ZvGroup* group, PrProducerEngine* engine, ZvFileContext& context);
    void setOutputName(bool gzip);
    bool write(ZvGroup* scene, ZvFileContext& context, bool gzip);
    bool writeGzip(const void* data, size_t length);
    void addError(int type, unsigned resourceId, const std::string& document, int line);
    void addError(int type, const std::string& text, const std::string& document, int line);

    PrProducerEngine* engine_ = nullptr;
};
