#pragma once
// Brings the assets, effects and wires of another project file into the
// open document as one undoable step, each with a new id and a fresh
// default name. Undo and redo are those of the paste command. After a
// result of 2 the caller wires `getOnLoadEffects` to the document's own
// on-load initiator and selects `getElementsToSelect`, as chained commands.

#include <selection/KxPasteElementsCmd.h>

#include <string>

class KxBasicGroupAsset;

class KxImportTarnelCmd : public KxPasteElementsCmd {
public:
    KxImportTarnelCmd(const QbString& name, KxMetaMgr* meta);
    // Copies the base part; the file name stays empty.
    KxImportTarnelCmd(const KxImportTarnelCmd& other);
    ~KxImportTarnelCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // 2 once imported; 0 with message 30, 34, 100 or 35 of "tarnel" and
    // the document as it was.
    Result doExecute() override;
    QbString getLocalName() const override;
    QbString getToolTip() const override;

    void setFilename(const QbString& name) { fileName = name; }

    static constexpr unsigned long kMsgCannotOpen = 30;
    static constexpr unsigned long kMsgNotProject = 34;
    static constexpr unsigned long kMsgBadDatabase = 35;
    static constexpr unsigned long kMsgTooNew = 100;

private:
    bool rebuild(const std::string& text, ZvCullingGroup* root, long version);
    void post(unsigned long message) const;

    QbString fileName;
};
