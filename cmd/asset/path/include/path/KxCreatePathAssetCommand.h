#pragma once
// Creates a path asset and adds it to the document; the pen and creation
// tools give it the first point, which the new path gets on the first run.

#include <assetkit/KxAssetFrame.h>
#include <path/KxPathAsset.h>

#include <memory>

class KxCreatePathAssetCommand
    : public KxAssetCreateCommand<KxCreatePathAssetCommand, KxPathAsset> {
public:
    KxCreatePathAssetCommand(const QbString& name, KxMetaMgr* meta);
    // A copy has no first point.
    KxCreatePathAssetCommand(const KxCreatePathAssetCommand& other);
    ~KxCreatePathAssetCommand() override;

    static const QbString& doGetType();
    // Keeps a copy of `point`.
    void setPoint(const KxPathPoint* point);

protected:
    // Only the run that made the path gives it the first point; a redo puts
    // back the same path with its points.
    void afterExecute(KxPathAsset* path, bool firstRun) override;

private:
    std::unique_ptr<KxPathPoint> firstPoint;
};
