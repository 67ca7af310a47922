#include <path/KxCreatePathAssetCommand.h>

#include <new>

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

QbCmd::Result KxCreatePathAssetCommand::doExecute() {
    auto* held = dynamic_cast<KxPathAsset*>(getAsset());
    const bool firstRun = held == nullptr;
    if (firstRun) {
        held = new (std::nothrow) KxPathAsset(getMetaMgr());
        if (held != nullptr && held->getProtoDef() != nullptr) held->genVrml();
        setAsset(held);
    }
    const Result result = commonExecute();
    if (result == Executed && firstRun && held != nullptr && firstPoint != nullptr) {
        held->appendPoint(new KxPathPoint(*firstPoint));
        held->updatePath();
    }
    return result;
}
