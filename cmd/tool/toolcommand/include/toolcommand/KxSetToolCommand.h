#pragma once
// Switches one tool on or off in one document. Each tool has a subclass,
// registered as the prototype "Set" + tool name + "ToolCommand"; setTool
// runs clones of the old and the new tool's command in every open document.

#include <managers/KxCmd.h>

#include <cstdint>

class KxSetToolCommand : public KxCmd {
public:
    // Registers itself as the prototype of its name, replacing an earlier one.
    KxSetToolCommand(const QbString& toolName, int viewerMode, const QbString& resourceModule,
                     uint32_t cursorId, uint32_t altCursorId);
    KxSetToolCommand(const KxSetToolCommand& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // Switching off is done (4); switching on is done (4) or failed (0) when
    // the tool refuses.
    Result doExecute() override;

    void setActivate(bool on) { activate = on; }
    bool getActivate() const { return activate; }
    int getViewerMode() const { return viewerMode; }
    const QbString& getResourceModule() const { return resourceModule; }
    uint32_t getCursorId() const { return cursorId; }
    uint32_t getAltCursorId() const { return altCursorId; }

    // "Set" + name + "ToolCommand".
    static QbString commandName(const QbString& toolName);
    // Switches every open document window to the named tool. A name with no
    // registered switch command changes nothing; a document whose new tool
    // refuses gets its old tool back.
    static void setTool(const QbString& toolName);
    // Back to the tool that was current before the last switch.
    static void revertTool();

protected:
    // False refuses the switch. The base accepts and does nothing.
    virtual bool doActivateTool() { return true; }
    virtual void doDeactivateTool() {}

private:
    int viewerMode;
    QbString resourceModule;
    uint32_t cursorId;
    uint32_t altCursorId;
    bool activate = false;
};

// The start-up task of the module: its resource module.
void RegisterToolCommandDll();
