#include <scenecore/JwTovraDotSelWatcher.h>
#include <scenecore/JwTovraHookDragger.h>
#include <scenecore/SbString.h>

JwTovraDotSelWatcher::JwTovraDotSelWatcher(JwTovraHookDragger* watched) : dragger(watched) {
    if (dragger != nullptr) dragger->ref();
}

JwTovraDotSelWatcher::~JwTovraDotSelWatcher() {
    if (isActive()) activate(FALSE);
    if (dragger != nullptr) dragger->unref();
}

void JwTovraDotSelWatcher::getName(SbString& name) { name = "TovraDotSelWatcher"; }

// Re-enabling points the installed snap source at the new master.
void JwTovraDotSelWatcher::endSelectionChanges() {
    if (dragger != nullptr && dragger->isSnapSourceInstalled()) dragger->enableSnapSource(TRUE);
}
