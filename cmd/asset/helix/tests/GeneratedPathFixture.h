#pragma once
// A command-test document for the generated paths: the Path PROTO from the
// data directory and a generated path made by its create command.

#include <path/KxPathFeedback.h>

#include "KxCmdTestDoc.h"

template <class CreateCommand, class Asset>
class GeneratedPathFixture : public KxCmdTestDoc {
protected:
    static void SetUpTestSuite() {
        KxCmdTestDoc::SetUpTestSuite();
        KxPathFeedback::initClass();
    }
    void TearDown() override {
        KxCmdTestDoc::TearDown();
        KxPathAsset::releaseProtoDef();
    }

    Asset* created() {
        auto* cmd = new CreateCommand(QbString(), nullptr);
        EXPECT_EQ(run(cmd), QbCmd::Executed);
        return dynamic_cast<Asset*>(cmd->getAsset());
    }
};
