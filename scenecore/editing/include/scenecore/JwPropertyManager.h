#pragma once
// Watches the property nodes (appearance, colour, coordinates, font style,
// material, normals, texture, texture coordinates, texture transform) of
// the shape under the master selection and calls listeners whenever the
// watched node changes. Until selections exist the listeners hear null.

#include <vector>

class SoNode;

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
        PropertyType type;
        std::vector<Callback> callbacks;
        SoNode* watched = nullptr;
    };
    JwPropMgrInfo* getInfo(PropertyType type);
    void attach(JwPropMgrInfo* info);
    static void callListeners(const JwPropMgrInfo& info);

    std::vector<JwPropMgrInfo*> infos;
};
