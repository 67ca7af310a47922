/*
 * Turns messages into text: a header string, picked by type and by whether there is a line number,
 * and then the message's own text.
 */
#include <publishcore/PrLibrary.h>
#include <publishcore/PrMsg.h>
#include <publishcore/PrMsgManager.h>

#include <string>

namespace {

// The header's resource by message type, with a line and without one.
unsigned prHeaderId(int type, bool withLine) {
    switch (type) {
        case PrMsg::MSG_WARNING: return withLine ? 174 : 177;
        case PrMsg::MSG_ERROR: return withLine ? 173 : 176;
        case PrMsg::MSG_NOTE: return withLine ? 175 : 178;
        // An unknown type gets the error header without a line, even if the message has one.
        default: return 176;
    }
}

}  // namespace

std::string PrMsg::GetString() const {
    const bool withLine = line_ >= 0;
    const unsigned id = prHeaderId(type_, withLine);
    return PrLibrary::formatString(id, document_, std::to_string(line_)) + text_;
}

std::string PrMsgManager::GetMsgString() const {
    std::string text;
    // The last message is followed by a blank line too.
    for (const PrMsg& msg : msgs_) text += msg.GetString() + "\n\n";
    return text;
}
