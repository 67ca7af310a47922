#pragma once
// What a node being instantiated needs of the loader that instantiates a
// world: it counts the sub-loads (EXTERNPROTO definitions, Scripts) that the
// world still waits for.

class YpSceneLoader {
public:
    virtual ~YpSceneLoader();
    // One more sub-load to wait for.
    virtual void addSubLoad() = 0;
    // A sub-load ended.
    virtual void subLoadDone() = 0;
};
