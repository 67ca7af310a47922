#pragma once
// Group assets: a group owns its members in display order and mirrors them
// in its PROTO instance ("children" the members' transforms, "assets" their
// instances, each member's "parent" the group's instance). The top group is
// the root of a document's assets and has no transforms of its own.

#include <framework/KxAsset.h>

#include <vector>

class ZvNode;

class KxBasicGroupAsset : public KxAsset {
    KX_ELEMENT_HEADER()

public:
    static const QbCallbackID CHILD_ADDED_CB;
    static const QbCallbackID CHILD_REMOVED_CB;
    static const char* const mygImplFile;
    static const char* const mygProtoName;

    explicit KxBasicGroupAsset(KxMetaMgr* metaMgr);
    ~KxBasicGroupAsset() override;

    ZvProtoDef* getProtoDef() const override;
    // Drops the loaded definition, so the next group reads the file again.
    static void releaseProtoDef();

    long getSize() const { return static_cast<long>(members.size()); }
    KxAsset* get(long index) const;
    KxAsset* operator[](long index) const { return get(index); }
    const std::vector<KxAsset*>& getAssetList() const { return members; }

    // An index past the end appends.
    virtual void insert(KxAsset* asset, unsigned long index);
    virtual void append(KxAsset* asset) { insert(asset, members.size()); }
    // Null, nothing changed, for an index past the end or a non-member.
    virtual KxAsset* remove(unsigned long index);
    virtual KxAsset* remove(const KxAsset* member);
    virtual void removeAndDestroy(unsigned long index);
    virtual void removeAndDestroyAll();
    // At any depth; 0 for the group itself.
    virtual int assetIsInGroup(const KxAsset* asset) const;
    // Moves a scale meant for the whole group down to its leaves.
    virtual void pushScaleToLeaves(const SbVec3f& scale);

    int okToSet(Attributes attribute) const override;
    void setVisibility(int visible) override;
    void destroyMe() override;
    void preWrite(KxWriteKind kind) override;
    void postWrite(KxWriteKind kind) override;
    void write(QbString& out) override;
    int readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                     ZvCullingGroup* cullingGroup, int fileVersion) override;

private:
    // The grouping node the instance expands to hears of a change at `index`.
    void announceChildChange(unsigned long index, ZvNode* child);

    std::vector<KxAsset*> members;
};

class KxTopGroupAsset : public KxBasicGroupAsset {
    KX_ELEMENT_HEADER()

public:
    explicit KxTopGroupAsset(KxMetaMgr* metaMgr);
    static KxElement* createInstance(KxMetaMgr* metaMgr);

    QbString getDllName() const override { return QbString(); }
    unsigned int getTitleId() const override { return 0; }
    void genVrml() override;
    using KxAsset::reconnect;
    int reconnect(ZvCullingGroup* root, long fileVersion) override;
};
