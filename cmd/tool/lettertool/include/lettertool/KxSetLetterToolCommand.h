#pragma once
// The switch command of the text tool, "Type": puts a KxLetterTool first in
// the document's tool group and takes every one out again.

#include <toolcommand/KxSetToolCommand.h>

class KxSetLetterToolCommand : public KxSetToolCommand {
public:
    KxSetLetterToolCommand();
    KxSetLetterToolCommand(const KxSetLetterToolCommand& other) = default;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;

protected:
    bool doActivateTool() override;
    void doDeactivateTool() override;
};
