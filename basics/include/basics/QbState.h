#pragma once
// A value that a command manager keeps in step with every command: before
// each command runs, a state that needs synchronising is executed and a copy
// of it recorded under the command, so undoing the command restores it.
#include <basics/QbCallbackObj.h>
#include <basics/QbCmd.h>

class QbState : public QbCallbackObj, public QbCmd {
public:
    static const QbCallbackID ABOUT_TO_RESET;
    static const QbCallbackID VALUE_RESET;
    static const QbCallbackID ABOUT_TO_SYNCHRONIZE;
    static const QbCallbackID VALUE_SYNCRONIZED;

    explicit QbState(const QbString& typeName);
    // Copies the command part and clones the subscriptions.
    QbState(const QbState& other);
    ~QbState() override = default;

    virtual bool needsSync() = 0;
    bool isOfType(const QbString& typeName) const override;

protected:
    static const QbString& doGetType();
};
