/*
 * Creates a path asset and, if a first point was given, puts that point into the new path the
 * first time the command runs.
 */
#include <path/KxCreatePathAssetCommand.h>

KxCreatePathAssetCommand::KxCreatePathAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxAssetCreateCommand(name, meta, "path", 16, 17) {}

KxCreatePathAssetCommand::KxCreatePathAssetCommand(const KxCreatePathAssetCommand& other)
    : KxAssetCreateCommand(other) {}

KxCreatePathAssetCommand::~KxCreatePathAssetCommand() = default;

const QbString& KxCreatePathAssetCommand::doGetType() {
    static const QbString typeName("KxCreatePathAssetCommand");
    return typeName;
}

void KxCreatePathAssetCommand::setPoint(const KxPathPoint* point) {
    firstPoint = point != nullptr ? std::make_unique<KxPathPoint>(*point) : nullptr;
}

void KxCreatePathAssetCommand::afterExecute(KxPathAsset* path, bool firstRun) {
    if (!firstRun || path == nullptr || firstPoint == nullptr) return;
    // The path deletes its points, so it gets a copy of its own and firstPoint stays with the
    // command.
    path->appendPoint(new KxPathPoint(*firstPoint));
    path->updatePath();
}
