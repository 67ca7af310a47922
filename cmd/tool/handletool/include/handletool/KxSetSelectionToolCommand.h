#pragma once
// The switch command of the default tool, "Selection". The picker, always
// in the document, does the selecting; switching the tool on makes it the
// primary tool and allows temporary tools.

#include <toolcommand/KxSetToolCommand.h>

class KxSetSelectionToolCommand : public KxSetToolCommand {
public:
    KxSetSelectionToolCommand();
    KxSetSelectionToolCommand(const KxSetSelectionToolCommand& other) = default;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;

protected:
    bool doActivateTool() override;
    void doDeactivateTool() override;
};
