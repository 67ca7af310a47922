#pragma once
// The switch commands of the manipulation tools "Rotate", "Distance" and
// "Scale": each puts its tool first in the document's tool group and takes
// every one out again; rotate and scale also prepare the tri-skewer.

#include <toolcommand/KxSetToolCommand.h>

class KxSetDistanceToolCommand : public KxSetToolCommand {
public:
    KxSetDistanceToolCommand();
    KxSetDistanceToolCommand(const KxSetDistanceToolCommand& other) = default;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;

protected:
    bool doActivateTool() override;
    void doDeactivateTool() override;
};

class KxSetRotateToolCommand : public KxSetToolCommand {
public:
    KxSetRotateToolCommand();
    KxSetRotateToolCommand(const KxSetRotateToolCommand& other) = default;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;

protected:
    bool doActivateTool() override;
    void doDeactivateTool() override;
};

class KxSetScaleToolCommand : public KxSetToolCommand {
public:
    KxSetScaleToolCommand();
    KxSetScaleToolCommand(const KxSetScaleToolCommand& other) = default;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;

protected:
    bool doActivateTool() override;
    void doDeactivateTool() override;
};
