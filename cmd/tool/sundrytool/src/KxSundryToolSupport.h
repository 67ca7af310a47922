#pragma once
// What the creation and camera tools share: texts of the module, the
// status bar and keeping a tool node alive through its own event handling.

#include <string>

class SoBase;

// A text of the "sundrytool" module; empty when it has none.
std::string kxSundryText(unsigned int id);
// Status-bar pane 0, when there is an application.
void kxSundryStatus(const std::string& text);

// Holds a reference for its scope: a tool that switches tools while it
// handles an event is taken out of the tool group, which would otherwise
// drop its last reference in the middle of the handling.
class KxSundryKeepAlive {
public:
    explicit KxSundryKeepAlive(SoBase* node);
    ~KxSundryKeepAlive();
    KxSundryKeepAlive(const KxSundryKeepAlive&) = delete;
    KxSundryKeepAlive& operator=(const KxSundryKeepAlive&) = delete;

private:
    SoBase* node;
};
