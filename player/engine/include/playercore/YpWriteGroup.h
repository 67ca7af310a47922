#pragma once
// A Group of the player that VRML97 lacks: its fileName eventIn writes its
// children as a VRML97 file. Only a plain file name is accepted, written
// into the folder the user set in the player preferences
// ("WriteGroupFolder"); without that setting nothing is written.

#include <playercore/YpGroup.h>

#include <string>

class YpWriteGroup : public YpGroup {
public:
    enum { kFileName = kNumGroupFields, kDefName, kDefNode };

    // The preference that names the folder WriteGroup writes into.
    static constexpr const char* kFolderPreference = "WriteGroupFolder";

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpWriteGroup(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    int eventInChanged(int fieldIndex) override;

    // The path a file name is written to: empty when writing is off (no
    // folder set) or the name is not a plain file name.
    static std::string resolvePath(const char* fileName);

private:
    void writeFile(const char* fileName);
};

extern "C" YpNode* createYpWriteGroup(YpNodeFields* block, YpNodeType* type,
                                      YpExecutionContext* scene);
