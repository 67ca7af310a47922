#pragma once
// One scope's dictionary of PROTO definitions: by name (a later definition
// of a name hides the earlier one) and in the order they were added (all of
// them, so that a world is written again with every definition).

#include <scenecore/SbName.h>
#include <scenecore/SoNodeList.h>

class SbDict;
class ZvProtoDef;

class ZvProtoDict {
public:
    enum Purpose {
        FILE_SCOPE = 0,      // a file's top scope
        EXTERNAL_SCOPE = 1,  // the top scope of a file fetched for an EXTERNPROTO
        PROTO_SCOPE = 2,     // the body of a PROTO definition
    };

    explicit ZvProtoDict(Purpose purpose);
    ZvProtoDict(const ZvProtoDict&) = delete;
    ZvProtoDict& operator=(const ZvProtoDict&) = delete;

    // Starts at 0; deleted when the count drops from 1 to 0.
    void ref() { ++refCount_; }
    void unref();

    Purpose getPurpose() const { return purpose_; }
    void add(ZvProtoDef* definition);
    // The name's entry and the last occurrence in the order.
    void remove(ZvProtoDef* definition);
    ZvProtoDef* find(const SbName& name) const;
    // The first definition in order that is not an EXTERNPROTO, or null.
    ZvProtoDef* getFirstDefinition() const;
    void getAllDefinitions(SoNodeList& list) const;
    void clear();

private:
    ~ZvProtoDict();

    Purpose purpose_;
    int refCount_ = 0;
    SbDict* byName_;
    SoNodeList inOrder_;
};
