#pragma once
// The process-wide way the program and its plug-ins tell the user that
// something went wrong or ask a question: messages by resource module and
// string id with one argument, one-shot messages the user can switch off
// for the run, and responses registered per error code (show, end the
// process, ignore).

#include <basics/QbString.h>

#include <map>
#include <memory>

class KxResourceMgr;

class KxErrorNode {
public:
    // Response 0 shows the error, 3 ends the process, others ignore it.
    KxErrorNode(unsigned long response, const QbString& name) : response_(response), name_(name) {}
    unsigned long getResponse() const { return response_; }
    const QbString& getName() const { return name_; }
    void activate(unsigned long code, const QbString& text) const;

private:
    unsigned long response_;
    QbString name_;
};

class KxErrorMgr {
public:
    // Message box buttons as the callers give them.
    static constexpr unsigned long kOneShotOk = 0, kOneShotOkCancel = 1;

    // The text is string `stringId` of `module` (empty when missing), with
    // "%1" replaced by `arg` when given; answers the button pressed.
    static int postErrorMessage(const QbString& module, unsigned long stringId, const char* arg,
                                unsigned long flags);
    // The same with a string of the program's current resources.
    static int postErrorMessage(unsigned long stringId, const char* arg, unsigned long flags);
    // Flags 0 (OK) or 1 (OK and Cancel) show the one-shot dialog unless the
    // user switched the message off (then 1); other flags show nothing (2).
    static int postOneShotErrorMessage(const QbString& module, unsigned long stringId,
                                       const char* arg, unsigned long flags);
    static void registerResponse(unsigned long code, const QbString& name, unsigned long response);
    // Handled by the code's registered response, else shown as unknown.
    static void respondToError(unsigned long code, const QbString& text);

    static void startup();
    static void shutdown();
    static void setResourceMgr(KxResourceMgr* mgr) { mygResourceMgr = mgr; }
    // Switches every one-shot message back on (a new run; tests).
    static void clearDoNotShow();

    // The message text with "%1" replaced (a null argument leaves it as is).
    static std::string formatMessage(const std::string& text, const char* arg);

private:
    KxErrorMgr();

    std::map<unsigned long, KxErrorNode> responses_;
    KxErrorNode defaultNode_;

    static std::unique_ptr<KxErrorMgr> mygErrorMgr;
    static KxResourceMgr* mygResourceMgr;
};
