#pragma once
// Edits the points of the sub-selected path while the selection tool is
// current: picks anchors and segments, drags anchors and Bezier handles,
// and hands clicks away from the path's parts to the picker.

#include <basics/QbCallbackObj.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbVec3f.h>
#include <toolcommand/KxAssetTool.h>

#include <cstdint>

class KxCmd;
class KxPathAsset;
class KxPathPoint;
class ZvGroup;

class KxPathSubSelectionTool : public KxAssetTool {
    SO_NODE_HEADER(KxPathSubSelectionTool);

public:
    static void initClass();
    KxPathSubSelectionTool();

    void handleEvent(SoHandleEventAction* action) override;
    void setMetaMgr(KxMetaMgr* mgr) override;
    void setPathId(const KxElementId* id);

    int32_t getSelectedPartCount() const { return selectedPartCount; }

    // The first such tool in the group (made and put first when there is
    // none) edits the path.
    static void bindInTools(ZvGroup* tools, KxMetaMgr* meta, const KxElementId* pathId);
    // Removes one such tool, searching from the last child or the first.
    static void removeFromTools(ZvGroup* tools, bool fromLast);

protected:
    ~KxPathSubSelectionTool() override;

private:
    // Receives the sub-selection changes; detaches itself from the manager
    // when either side goes away.
    class Listener : public QbCallbackObj {
    public:
        explicit Listener(KxPathSubSelectionTool* t) : tool(t) {}
        void changed(QbCallbackObj* sender, void* clientData, void* callData);
        KxPathSubSelectionTool* tool;
        QbCallbackObj* registeredWith = nullptr;
    };

    KxPathAsset* findPath() const;
    bool run(KxCmd* cmd) const;
    void press(SoHandleEventAction* action);
    void release(SoHandleEventAction* action);
    void mouseMove(SoHandleEventAction* action);
    void keyEvent(SoHandleEventAction* action);

    void pickAnchor(uint32_t index, bool shift);
    void pickSegment(uint32_t first, uint32_t second, bool shift);
    static bool areHandlesColinear(const KxPathPoint* point);
    void initTranslation();
    void doTranslation(const SbVec3f& worldPoint);
    void endTranslation();
    SbVec3f getClosestLinePoint(SoHandleEventAction* action);
    SbVec3f toWorld(const SbVec3f& pathPoint) const;
    void subSelectionChanged(const KxElementId& newId, const KxElementId& oldId);

    int32_t selectedPartCount = 0;
    uint32_t pointIndex = 0;
    SbVec3f dragStartPoint{0, 0, 0};
    bool handlePicked = false;
    uint32_t handleSide = 0;
    bool keepColinear = false;
    bool showedOtherHandle = false;
    SbVec2s pressPosition{0, 0};
    bool buttonDown = false;
    bool translating = false;
    bool lineConstraint = false;
    bool dragging = false;
    Listener listener{this};
};
