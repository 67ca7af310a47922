#pragma once
// Watches the property nodes (appearance, colour, coordinates, font style,
// material, normals, texture, texture coordinates, texture transform) of
// the shape under the master selection and calls listeners whenever the
// watched node changes or is replaced.

#include <vector>

class SoFieldSensor;
class SoNode;
class SoSensor;
class ZvSFNode;
class ZvShape;

class JwPropertyManager {
public:
    enum PropertyType {
        APPEARANCE = 0,
        COLOR = 1,
        COORDINATE = 2,
        FONT_STYLE = 3,
        MATERIAL = 4,
        NORMAL = 5,
        TEXTURE = 6,
        TEXTURE_COORDINATE = 7,
        TEXTURE_TRANSFORM = 8
    };
    static constexpr int kNumTypes = 9;
    using ChangeCB = void(void* userData, SoNode* watched);

    JwPropertyManager();
    ~JwPropertyManager();
    JwPropertyManager(const JwPropertyManager&) = delete;
    JwPropertyManager& operator=(const JwPropertyManager&) = delete;

    // The new listener hears the current node at once.
    void addChangeCallback(PropertyType type, ChangeCB* callback, void* userData);
    void removeChangeCallback(PropertyType type, ChangeCB* callback, void* userData);
    // Re-attaches every watched type (after selection changes).
    void update();
    void release();

private:
    struct Callback {
        ChangeCB* function;
        void* userData;
    };
    struct JwPropMgrInfo {
        JwPropertyManager* manager = nullptr;
        PropertyType type = APPEARANCE;
        std::vector<Callback> callbacks;
        ZvShape* shape = nullptr;
        ZvSFNode* watchedField = nullptr;
        SoFieldSensor* fieldSensor = nullptr;
        ZvSFNode* parentField = nullptr;
        SoFieldSensor* parentSensor = nullptr;
    };
    JwPropMgrInfo* getInfo(PropertyType type);
    void attach(JwPropMgrInfo* info);
    static void detach(JwPropMgrInfo* info);
    static void callListeners(const JwPropMgrInfo& info);
    static void fieldChangedCB(void* info, SoSensor* sensor);
    static void parentChangedCB(void* info, SoSensor* sensor);

    std::vector<JwPropMgrInfo*> infos;
};
