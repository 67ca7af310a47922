/*
 * Defines the callback ids of a state command and its type name; a type query tries that name
 * first and then passes to QbCmd.
 */
#include <basics/QbState.h>

const QbCallbackID QbState::ABOUT_TO_RESET(QbString("About To Reset"));
const QbCallbackID QbState::VALUE_RESET(QbString("Value Reset"));
const QbCallbackID QbState::ABOUT_TO_SYNCHRONIZE(QbString("About To Syncronize"));
const QbCallbackID QbState::VALUE_SYNCRONIZED(QbString("Value Syncronized"));

QbState::QbState(const QbString& typeName) : QbCmd(QbCmdID(typeName)) {}

QbState::QbState(const QbState& other) : QbCallbackObj(other), QbCmd(other) {}

const QbString& QbState::doGetType() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const QbString name("QbState");
    return name;
}

bool QbState::isOfType(const QbString& typeName) const {
    return typeName == doGetType() || QbCmd::isOfType(typeName);
}
