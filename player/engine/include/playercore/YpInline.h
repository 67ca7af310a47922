#pragma once
// The VRML97 Inline: loads the world its url names and shows the loaded
// roots as its children, held in a Group of its own that no field exposes.
// Until the world has arrived an explicit box is drawn as an outline. An
// Inline does not load a world that an Inline above it loaded, nor below
// 32 nested Inlines: such worlds would load without end.

#include <playercore/YpBoundedGroup.h>
#include <playercore/YpSceneFileLoader.h>

#include <string>
#include <vector>

class YpGroup;

class YpInline : public YpBoundedGroup {
public:
    enum { kUrl, kBboxCenter, kBboxSize };
    // Inlines nested deeper than this load nothing.
    static constexpr int kMaxNesting = 32;

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpInline(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpInline() override;

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    int eventInChanged(int fieldIndex) override;
    void render(YpRenderAction* action) override;
    void computeBoundingBox(YpBox3f& box) override;
    const YpBox3f& getBoundingBox() override;
    void computeBoundingBox2(YpBox3f& box) override;
    const YpBox3f& getBoundingBox2() override;
    uint32_t getContentFlags() override;
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    void setLive(int flag) override;
    int notifySubtree(int) override { return 0; }
    YpNode* const* getChildren(int& count) override;
    int invalidateBoxes() override;

    // The loaded world's Group; null until it arrived.
    YpGroup* getLoadedGroup() const { return group_; }
    bool isLoading() const { return load_ != nullptr; }
    // bboxSize gives a box (no component negative).
    bool hasExplicitBox();

private:
    class Load;
    friend class Load;

    void startLoading();
    void dropGroup();
    void loaded(YpSceneFileLoader* loader);
    void finish();
    bool refusedAsNested(const YpMFString& urls);

    int baseUrlIndex_ = -1;
    YpGroup* group_ = nullptr;
    bool finishPending_ = true;
    Load* load_ = nullptr;
    // The worlds the Inlines above this one loaded, outermost first.
    std::vector<std::string> ancestors_;
    std::string deliveredUrl_;
};

extern "C" YpNode* createYpInline(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
