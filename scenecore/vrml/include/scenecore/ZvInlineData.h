#pragma once
// One inlined world per URL: the top nodes of its last successful read in a
// group that every Inline naming the URL copies from, with the flags the
// authoring side keeps about it (edited, converted from VRML 1.0, gzipped).

#include <scenecore/ZvFetchedData.h>

class ZvGroup;
class ZvProtoDict;

class ZvInlineData : public ZvFetchedData {
public:
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    static void* createInstance();

    ZvInlineData();

    // ZvFetchedData::fetch for inlined worlds.
    static ZvInlineData* fetch(ZvNode* node, const SoMFString& urls, SoInput* in);
    // Reads the world; on failure the group is left empty and the kept
    // dictionary unchanged. Messages go to `in` when given.
    int readChildren(const SbString& path, SoInput* in);
    int readData(const SbString& path, SoInput* in) override { return readChildren(path, in); }

    ZvGroup* group = nullptr;
    int dirty = 0;
    int converted = 0;
    int gzipped = 0;
    ZvProtoDict* protoDictionary = nullptr;

protected:
    ~ZvInlineData() override;

private:
    static inline SoType classTypeId = SoType::badType();
};
