#pragma once
// Runs a publication over a package in two passes: Discover asks each new
// document for its references and adds every local file they name, until no
// new document appears; Collect writes every discovered document to its
// output name. Set the output names between the two. Problems go to the
// message manager. The engine owns neither.

#include <list>
#include <string>

class PrDocument;
class PrMsgManager;
class PrPackageManager;

class PrProducerEngine {
public:
    PrProducerEngine(PrPackageManager& packageManager, PrMsgManager& msgManager)
        : packageManager_(&packageManager), msgManager_(&msgManager) {}
    PrProducerEngine(const PrProducerEngine&) = default;
    virtual ~PrProducerEngine() = default;

    PrPackageManager& GetPackageManager() const { return *packageManager_; }
    PrMsgManager& GetMsgManager() const { return *msgManager_; }

    bool Discover();
    bool Collect();

private:
    // Adds the local files a document refers to; false when one is missing.
    bool addReferences(PrDocument* document, const std::list<std::string>& references);
    bool reportDocsInStage();

    PrPackageManager* packageManager_;
    PrMsgManager* msgManager_;
};
