#pragma once
// The nested name scopes of a VRML97 file: PROTO names of the file and of
// the bodies of its PROTOs, DEF names local to each PROTO body, and the
// separate scope of a file fetched for an EXTERNPROTO. One context per world
// carries them while the file is read and keeps the world's PROTO
// definitions afterwards, so the world can be written again with them.

#include <utility>
#include <vector>

#include <scenecore/SoNodeList.h>
#include <scenecore/ZvProtoDict.h>

class SbDict;
class SbName;
class SoField;
class SoOutput;
class ZvNode;
class ZvProtoDef;

// The writer's bookkeeping for one scope being written: the file level (no
// definition) or one PROTO body, with the definitions to write at the start
// of the scope and the routes to write at its end, each in the order saved.
class ZvWriteInfo {
public:
    explicit ZvWriteInfo(ZvProtoDef* scope = nullptr) : definition(scope) {}

    void addDefinition(ZvProtoDef* proto);
    // Whether a definition of that name is saved for this scope already.
    bool declares(const SbName& name) const;
    void addRoute(SoField* from, SoField* to) { routes_.push_back({from, to}); }
    // Each definition's writeInstance, then the list is emptied.
    void writeDefinitions(SoOutput* out);
    // Each route whose two nodes take part in the write, then the list is
    // emptied.
    void writeRoutes(SoOutput* out);

    ZvProtoDef* definition = nullptr;

private:
    SoNodeList definitions_;
    std::vector<std::pair<SoField*, SoField*>> routes_;
};

class ZvFileContext {
public:
    // A file's top scope.
    ZvFileContext();
    // Shares another context's definitions: `dict` is the only scope.
    explicit ZvFileContext(ZvProtoDict* dict);
    ~ZvFileContext();
    ZvFileContext(const ZvFileContext&) = delete;
    ZvFileContext& operator=(const ZvFileContext&) = delete;

    // A PROTO scope also opens the definition's body: DEF names inside it
    // go to a dictionary of their own until the scope is left.
    ZvProtoDict* enterScope(ZvProtoDict::Purpose purpose, ZvNode* definition);
    void leaveScope();
    ZvProtoDict* getTopDictionary() const;
    // The definition whose body is being read, or null.
    ZvNode* getTopOpenPrototypeDefinition() const;
    // DEF names of the PROTO body being read; null outside bodies.
    SbDict* getReferenceDictionary() const;

    void addProtoDefinition(ZvProtoDef* definition);
    void clearProtoDefinitions();
    // From the innermost scope out; a fetched file's scope is the last one
    // searched, so it never sees the names of the file that fetched it.
    ZvProtoDef* findProtoDefinition(const SbName& name) const;

    // Takes over every definition of the other context's top scope that
    // this one does not hold under its name yet: each goes to `added`, and
    // the definition it hides (or null) to `replaced`.
    void merge(const ZvFileContext& other, SoNodeList& added, SoNodeList& replaced);

    // The writer's scopes: a new record for a definition (null for the file
    // level), or one kept from before; popping deletes it when asked.
    ZvWriteInfo* pushWriteInfo(ZvProtoDef* definition);
    void pushWriteInfo(ZvWriteInfo* info);
    void popWriteInfo(int deleteIt);
    ZvWriteInfo* getTopWriteInfo() const;

private:
    std::vector<ZvProtoDict*> scopes_;
    std::vector<SbDict*> referenceDicts_;
    SoNodeList openDefinitions_;
    std::vector<ZvWriteInfo*> writeInfos_;
};
