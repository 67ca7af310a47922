/*
 * Implements the tools' shared helpers: loading a module text, writing to the status bar and
 * holding a node reference for a scope.
 */
#include <basics/QbString.h>
#include <framework/KxApp.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/SoBase.h>

#include "KxSundryToolSupport.h"

std::string kxSundryText(unsigned int id) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString("sundrytool"), id, text)) return {};
    // The text is copied before the temporary QbCharString goes away.
    return std::string(static_cast<const char*>(QbCharString(text)));
}

void kxSundryStatus(const std::string& text) {
    if (KxApp* app = KxApp::getApp()) app->setStatusText(0, text.c_str());
}

// The node is dereferenced at once, so it must not be null.
KxSundryKeepAlive::KxSundryKeepAlive(SoBase* n) : node(n) { node->ref(); }

KxSundryKeepAlive::~KxSundryKeepAlive() { node->unref(); }
