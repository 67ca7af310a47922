#pragma once
// Loads the definition of one EXTERNPROTO declaration. The graph needs only
// what it hands over when loading ends: the parser of the fetched file (or
// none), the requested PROTO name, the template nodes that wait for the
// definition with their scene loaders, and the scene. Fetching the URLs is the
// subclass's work.

#include <playercore/YpSceneLoader.h>

#include <playerbase/YpString.h>

#include <memory>
#include <vector>

class YpExecutionContext;
class YpNode;
class YpNodeType;
class YpParser;

class YpProtoLoader {
public:
    struct Waiting {
        YpNode* node;                                      // referenced while it waits
        std::shared_ptr<YpSceneLoader::Link> sceneLoader;  // null once that loader went
    };

    YpProtoLoader(YpNodeType* declaration, YpExecutionContext* scene);
    virtual ~YpProtoLoader();
    YpProtoLoader(const YpProtoLoader&) = delete;
    YpProtoLoader& operator=(const YpProtoLoader&) = delete;

    // Starts loading; 1 when the declaration is settled already.
    virtual int load(int baseUrlIndex) = 0;

    // Adds a template node unless it waits already; false when it did.
    bool addPendingInstance(YpNode* node, YpSceneLoader* sceneLoader);
    const std::vector<Waiting>& getPending() const { return pending_; }
    // The parsed file, owned by the loader; null when loading gave up.
    YpParser* getParser() const { return parser_; }
    void setParser(YpParser* parser);
    // The PROTO asked for: the URL's text after '#', empty for the first.
    const YpString& getFragmentName() const { return fragment_; }
    void setFragmentName(const char* name) { fragment_ = name; }
    YpExecutionContext* getScene() const { return scene_; }
    YpNodeType* getDeclaration() const { return declaration_; }

private:
    YpNodeType* declaration_;
    YpExecutionContext* scene_;
    YpParser* parser_ = nullptr;
    YpString fragment_;
    std::vector<Waiting> pending_;
};
