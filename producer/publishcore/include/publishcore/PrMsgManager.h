#pragma once
// The messages of a publication, in the order they were reported. The
// producer engine and its documents add to it; the authoring program shows
// the whole list as one text.

#include <publishcore/PrMsg.h>

#include <list>
#include <string>

class PrMsgManager {
public:
    PrMsgManager() = default;
    PrMsgManager(const PrMsgManager&) = default;
    PrMsgManager& operator=(const PrMsgManager&) = default;
    virtual ~PrMsgManager() = default;

    void AddMsg(const PrMsg& msg) { msgs_.push_back(msg); }
    std::list<PrMsg> GetMsgs() const { return msgs_; }
    int GetCount() const { return static_cast<int>(msgs_.size()); }
    void Clear() { msgs_.clear(); }
    // Every message's text followed by a blank line.
    std::string GetMsgString() const;

    // The one manager the library keeps for the whole process.
    static PrMsgManager& processManager();

private:
    std::list<PrMsg> msgs_;
};
