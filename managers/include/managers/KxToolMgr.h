#pragma once
// The process-wide record of the authoring tool in force: current, previous,
// primary and secondary tool names, the tools the selected effect has
// disabled, two flags, and the callbacks run after a tool switch. Tools are
// only names here. Shared by every document; no document makes an instance.

#include <basics/QbString.h>
#include <framework/KxMgr.h>

#include <vector>

class KxToolMgr : public KxMgr {
    // The tool-switch command is the one that switches and reverts.
    friend class KxSetToolCommand;
    friend class KxToolMgrTestAccess;

public:
    using ToolChangeCB = void(void* userData);
    static const char* const gMyName;

    explicit KxToolMgr(KxMetaMgr* owner) : KxMgr(owner) {}
    const char* getName() const override { return gMyName; }

    static QbString getCurrentToolName() { return mygCurrentToolName; }
    static void addToolChangeCallback(ToolChangeCB* f, void* userData);
    static void removeToolChangeCallback(ToolChangeCB* f, void* userData);

    // A name is entered once; enabling it again fills its place with the
    // last entry. The table grows as needed.
    static void enableTool(const QbString& name, int enable);
    static int toolIsEnabled(const QbString& name) { return findDisabledTool(name) < 0 ? 1 : 0; }
    static void clearDisabledTools() { mygDisabledTools.clear(); }
    static const std::vector<QbString>& getDisabledTools() { return mygDisabledTools; }

    // The name keeps its historical spelling; the setter does not.
    static int useSecordaryTools() { return mygUseSecondaryTools; }
    static void setUseSecondaryTools(int use) { mygUseSecondaryTools = use; }
    static void setPrimaryToolName(const QbString& name) { mygPrimaryToolName = name; }
    static QbString getPrimaryToolName() { return mygPrimaryToolName; }
    static void setSecondaryToolName(const QbString& name) { mygSecondaryToolName = name; }
    static QbString getSecondaryToolName() { return mygSecondaryToolName; }
    static void setResetCenterEnabled(int enabled) { mygResetCenter = enabled; }
    static int resetCenterEnabled() { return mygResetCenter; }

private:
    static QbString getPreviousToolName() { return mygPreviousToolName; }
    // Previous := current; current and primary := name. No callbacks.
    static void setCurrentToolName(const QbString& name);
    static void callCallbacks();
    static long findDisabledTool(const QbString& name);

    struct ToolChangeListener {
        ToolChangeCB* function;
        void* userData;
    };

    static inline QbString mygCurrentToolName;
    static inline QbString mygPreviousToolName;
    static inline QbString mygPrimaryToolName;
    static inline QbString mygSecondaryToolName;
    static inline std::vector<ToolChangeListener> mygToolChangeCallbacks;
    static inline std::vector<QbString> mygDisabledTools;
    static inline int mygUseSecondaryTools = 0;
    static inline int mygResetCenter = 0;
};
