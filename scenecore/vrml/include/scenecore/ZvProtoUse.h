#pragma once
// An instance of a PROTO: its own copy of the definition's body, tied to
// the instance's interface fields by the definition's IS mappings. Only the
// first body node is traversed; the others exist for their routes.

#include <scenecore/SoNodeList.h>
#include <scenecore/ZvFieldData.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvNode.h>

class SbDict;
class ZvExternProtoDef;
class ZvProtoDef;

class ZvProtoUse : public ZvNode {
public:
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    static void* createInstance();

    // The public way to make an instance (of a PROTO or an EXTERNPROTO).
    explicit ZvProtoUse(ZvProtoDef* definition);

    // The real node the instance stands for (through nested instances);
    // null while an instance on the way waits for its external definition.
    SoNode* getActualNode() const;
    ZvProtoDef* getDefinition() const { return definition_; }
    ZvExternProtoDef* getExternDefinition() const { return externDefinition_; }
    // Sets a waiting EXTERNPROTO instance up from the arrived definition.
    void setUpFromExternDefinition(ZvProtoDef* definition);

    const SoFieldData* getFieldData() const override { return &fields_; }
    ZvFieldData* getInstanceFieldData() { return &fields_; }
    FieldAccess getFieldAccess(const SoField* field) const override;
    const char* getFileFormatName() const override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    void getSubNodes(SoNodeList& list) const override;
    // A search for nodes in fields, off any path, visits the nodes held in
    // the interface's node fields and not the body.
    void searchChildren(SoSearchAction* action) override;
    // IS connections are rebuilt by the copy, never copied.
    SbBool shouldCopyFieldConnection(const SoField* field) const override;
    // The node in a "NimbraPublisherReplacement" SFNode field (which may be
    // null) stands for the instance in a published world; else the instance.
    ZvNode* replaceForPublish() override;
    SoNode* addToCopyDict() const override;
    // Counting also counts the definition; written under the PROTO name
    // with the interface fields.
    void write(SoWriteAction* action) override;
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

    // Set-up bounds of one read: beyond either, instances stay empty and
    // the read fails.
    static constexpr int kMaxNestingDepth = 256;
    static constexpr long kMaxCopiedNodes = 5000000;
    // Replaces the copy bound (for tests; the default is kMaxCopiedNodes).
    static void setMaxCopiedNodes(long count) { maxCopiedNodes = count; }
    // Clears the bounds' counters (at the start of a top-level read).
    static void resetSetUpLimits();
    static bool wasSetUpLimitHit() { return limitHit; }

protected:
    ZvProtoUse();
    ~ZvProtoUse() override;

private:
    void setUpFromDefinition();
    void copyFieldData();
    // Copies the body; fills `dict` (body node -> copy) and `copied`.
    void copyNodes(SbDict& dict, SoNodeList& copied);
    void copyRoutes(const SbDict& dict, const SoNodeList& copied);
    void makeConnections(const SbDict& dict);
    void clearBody();

    static inline SoType classTypeId = SoType::badType();
    static inline int nestingDepth = 0;
    static inline long copiedNodes = 0;
    static inline bool limitHit = false;
    static inline long maxCopiedNodes = kMaxCopiedNodes;

    ZvMFNode children_;
    ZvProtoDef* definition_ = nullptr;
    ZvExternProtoDef* externDefinition_ = nullptr;
    ZvFieldData fields_;
    SoNodeList extraNodes_;
};
