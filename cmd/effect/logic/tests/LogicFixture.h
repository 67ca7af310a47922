/*
 * Gives tests short calls to make logic elements, wire them by tap name, and read their wired
 * counts or a named field. Elements are made by running a command, so they can be undone; wires go
 * straight to the effect list and add no command. SetUp has to register the library before created
 * is used.
 */
#pragma once
// A command-test document with the logic library registered, logic
// elements made by their create commands, and wires between them.

#include <cmdtestsupport/KxCmdTestDoc.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxWire.h>
#include <logic/KxCreateLogicCmds.h>
#include <logic/KxLogicEffect.h>
#include <scenecore/SoMFInt32.h>

#include <vector>

class LogicFixture : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        // Starts from an emptied resource manager, so registrations from an earlier test do not
        // carry over.
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        RegisterKxLogicDll();
    }
    void TearDown() override {
        KxCmdTestDoc::TearDown();
        KxResourceMgr::reset();
    }

    // Returns null when the command's effect is not a logic element, so callers check the result
    // before using it.
    template <class Cmd>
    KxLogicEffect* created() {
        auto* cmd = new Cmd(QbString(""), nullptr);
        EXPECT_EQ(run(cmd), QbCmd::Executed);
        return dynamic_cast<KxLogicEffect*>(cmd->getEffect());
    }

    // A wire from `from`'s output tap to `to`'s input tap, by tap names.
    KxWire* wire(KxEffect* from, const char* out, KxEffect* to, const char* in) {
        const long o = from->findOutputIndex(QbString(out));
        const long i = to->findInputIndex(QbString(in));
        EXPECT_GE(o, 0) << out;
        EXPECT_GE(i, 0) << in;
        if (o < 0 || i < 0) return nullptr;
        return effects.createWire(from->getId(), static_cast<unsigned long>(o), to->getId(),
                                  static_cast<unsigned long>(i), nullptr);
    }

    // Gives an empty vector both for an element without a list and for a list without entries.
    static std::vector<int> counts(const KxLogicEffect* e) {
        std::vector<int> out;
        const SoMFInt32* list = e->getWiredCounts();
        for (int i = 0; list != nullptr && i < list->getNum(); ++i) out.push_back((*list)[i]);
        return out;
    }
    static void setCounts(KxLogicEffect* e, const std::vector<int>& values) {
        SoMFInt32* list = e->getWiredCounts();
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_NE(list, nullptr);
        list->setNum(static_cast<int>(values.size()));
        for (size_t i = 0; i < values.size(); ++i) list->set1Value(static_cast<int>(i), values[i]);
    }
    static int intField(KxLogicEffect* e, const char* name) {
        int value = -1;
        e->getPropertyTable().getValue(QbString(name), value);
        return value;
    }
};
