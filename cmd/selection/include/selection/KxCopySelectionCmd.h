#pragma once
// Writes the selected assets and effects, in the wiring view's order, to a
// copy file in the project format for the paste command to read. Copying
// changes nothing in the document and leaves no undo step.

#include <managers/KxCmd.h>

class KxElement;
class ZvProtoDef;

class KxCopySelectionCmd : public KxCmd {
public:
    KxCopySelectionCmd(const QbString& name, KxMetaMgr* meta);
    // The file name is not copied.
    KxCopySelectionCmd(const KxCopySelectionCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // 4 once written; 0 when the file cannot be made or written.
    Result doExecute() override;
    QbString getLocalName() const override;
    QbString getToolTip() const override;

    void setTempFileName(const QbString& name) { tempFileName = name; }
    // The "database" prototype the file's element records go in; the
    // program's own is loaded from its PROTO folder when none is set.
    void setDatabaseProto(ZvProtoDef* definition) { databaseProto = definition; }

    // Wiring-view order: rows top to bottom, then sequences left to right,
    // then elements with neither. Negative when `a` comes first.
    static int compareForCopy(const KxElement* a, const KxElement* b);

private:
    QbString tempFileName;
    ZvProtoDef* databaseProto = nullptr;
};
