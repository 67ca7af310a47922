/*
 * Runs the start-up registrations of the program's parts one after another, with no result
 * reported: three views, the path alignment rows, asset plug-ins, document dialogs, effects
 * browser and stage framer.
 */
#include <app/KxAssetPlugins.h>
#include <app/KxDocDialogs.h>
#include <app/KxEffectsBrowser.h>
#include <app/KxMainView.h>
#include <app/KxPathAlignmentCommands.h>
#include <app/KxPreviewDocView.h>
#include <app/KxProgramParts.h>
#include <app/KxWiringView.h>
#include <stageframer/KxStageFramer.h>

void kxInstallProgramParts() {
    KxMainView::registerView();
    KxPreviewDocView::registerView();
    KxWiringView::registerView();
    kxRegisterPathAlignmentRows();
    kxInstallAssetPlugins();
    kxInstallDocDialogs();
    kxInstallEffectsBrowser();
    kxInstallStageFramer();
}
