#pragma once
// The VRML97 WorldInfo: stores its title and info so that worlds carrying
// them load, keep and write them; no behaviour of its own.

#include <playercore/YpNode.h>

class YpNodeClass;

class YpWorldInfo : public YpNode {
public:
    enum { kInfo, kTitle };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpWorldInfo(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    const YpGuid& getTypeGuid() const override;
};

extern "C" YpNode* createYpWorldInfo(YpNodeFields* block, YpNodeType* type,
                                     YpExecutionContext* scene);
