#pragma once
// The node kit every dragger derives from: a top separator whose caching
// and culling follow four fields, parts that may stand for paths to other
// geometry (surrogates), default parts read once per class from built-in
// scenes (overridable from SO_DRAGGER_DIR), and the switch setting the
// draggers use to show one child.

#include <cstddef>
#include <vector>

#include <scenecore/SoPathList.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSubKit.h>

class SoFieldSensor;
class SoSensor;
class SoSeparator;

class SoInteractionKit : public SoBaseKit {
    SO_KIT_HEADER(SoInteractionKit)

public:
    enum CacheEnabled { OFF = 0, ON = 1, AUTO = 2 };

    SoSFNode topSeparator;
    SoSFNode geomSeparator;

    SoSFEnum renderCaching;
    SoSFEnum boundingBoxCaching;
    SoSFEnum renderCulling;
    SoSFEnum pickCulling;

    SoInteractionKit();
    static void initClass();

    bool affectsState() const override { return false; }

    virtual SbBool setPartAsPath(const SbName& partName, SoPath* surrogatePath);
    virtual SbBool setPartAsDefault(const SbName& partName, const SbName& nodeName,
                                    SbBool onlyIfAlready = TRUE);
    virtual SbBool setPartAsDefault(const SbName& partName, SoNode* node,
                                    SbBool onlyIfAlready = TRUE);

    SbBool isPathSurrogateInMySubgraph(const SoPath* pickPath);
    // On a hit with fillArgs, the out arguments get the owner's path (a new
    // path), the part name and the surrogate path (no reference added).
    SbBool isPathSurrogateInMySubgraph(const SoPath* pickPath, SoPath*& pathToOwner,
                                       SbName& surrogateNameInOwner, SoPath*& surrogatePathInOwner,
                                       SbBool fillArgs = TRUE);

    // Shows one child of an exact SoSwitch (-1 none, -3 all).
    static void setSwitchValue(SoNode* node, int newValue);

protected:
    ~SoInteractionKit() override;

    virtual SbBool setAnyPartAsPath(const SbName& partName, SoPath* surrogatePath,
                                    SbBool leafCheck = FALSE, SbBool publicCheck = FALSE);
    virtual SbBool setAnyPartAsDefault(const SbName& partName, const SbName& nodeName,
                                       SbBool anyPart = TRUE, SbBool onlyIfAlready = TRUE);
    virtual SbBool setAnyPartAsDefault(const SbName& partName, SoNode* node, SbBool anyPart = TRUE,
                                       SbBool onlyIfAlready = TRUE);

    // Reads a class's default-part scene: the built-in buffer, then the file
    // of that name in the SO_DRAGGER_DIR directories; later names win.
    static void readDefaultParts(const char* fileName, const char* buffer, size_t bufferSize);

    SoNode* getAnyPart(const SbName& partName, SbBool makeIfNeeded, SbBool leafCheck = FALSE,
                       SbBool publicCheck = FALSE) override;
    SoNodeKitPath* createPathToAnyPart(const SbName& partName, SbBool makeIfNeeded,
                                       SbBool leafCheck = FALSE, SbBool publicCheck = FALSE,
                                       const SoPath* pathToExtend = nullptr) override;
    SbBool setAnyPart(const SbName& partName, SoNode* from, SbBool anyPart = TRUE) override;
    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setDefaultOnNonWritingFields() override;
    void copyContents(const SoFieldContainer* fromFC, SbBool copyConnections) override;
    bool readInstance(SoInput* in, unsigned short flags) override;

    SbBool setAnySurrogatePath(const SbName& partName, SoPath* path, SbBool leafCheck,
                               SbBool publicCheck);
    void connectSeparatorFields(SoSeparator* separator, SbBool onOff);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    void setMySurrogatePath(const SbName& partName, SoPath* path);
    int indexOfSurrogateInMyList(const SoPath* pickPath) const;
    // The owning kit's field of the part, marked default; FALSE when missing.
    static SbBool markPartFieldDefault(SoBaseKit* owner, const SbName& partName);
    // With onlyIfAlready: whether a part of a nested kit may still be set.
    SbBool nestedPartIsAtDefault(const SbName& partName, SoNode* node);

    SoFieldSensor* fieldSensor;
    SoSeparator* connectedSeparator = nullptr;
    SoPathList surrogatePartPathList;
    std::vector<SbName> surrogatePartNameList;
};
