// The external-authoring client over a fake control: the neutral results and
// log lines of every failure, and refusal of a call started inside another.

#include <velorapreview/KxPreviewCntrItem.h>
#include <velorapreview/KxPreviewEAI.h>

#include <gtest/gtest.h>

#include "FakePlayerControl.h"

namespace {

// Each test gets a fresh control attached to an activated item. The fixture holds a reference of
// its own, so tests can still read the control's records after a client has shut down.
class KxPreviewEAITest : public ::testing::Test {
protected:
    void SetUp() override {
        control = new FakePlayerControl;
        control->AddRef();
        item.attachObject(static_cast<IPlayerControl2*>(control));
        // No pane is given, since these tests look only at calls and log lines.
        ASSERT_TRUE(item.activate(nullptr));
    }
    void TearDown() override { control->Release(); }

    // Runs fn and answers what it wrote to the log.
    template <class Fn>
    static std::string logOf(Fn fn) {
        // Googletest allows one stderr capture at a time, so fn must not capture by itself, and
        // logOf calls cannot be nested.
        testing::internal::CaptureStderr();
        fn();
        return testing::internal::GetCapturedStderr();
    }

    FakePlayerControl* control = nullptr;
    KxPreviewCntrItem item;
};

// Each call has its own warning and its own neutral answer: empty text, false or -1. A negative
// tempo is the exception and logs nothing, which shows that the range is checked before the
// initialized state.
TEST_F(KxPreviewEAITest, BeforeInitializeEveryCallWarnsAndAnswersNeutrally) {
    KxPreviewEAI eai(&item);
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* log;
    } cases[] = {
        {"getName", [&] { EXPECT_EQ(eai.getName(), ""); },
         "YP EAI Warning: getName() called before EAI initialized.\n"},
        {"getVersion", [&] { EXPECT_EQ(eai.getVersion(), ""); },
         "YP EAI Warning: getVersion() called before EAI initialized.\n"},
        {"setTempo", [&] { EXPECT_FALSE(eai.setTempo(1.0f)); },
         "YP EAI Warning: setTempo() called before EAI initialized.\n"},
        {"getCurrentFrameRate", [&] { EXPECT_EQ(eai.getCurrentFrameRate(), -1.0f); },
         "YP EAI Warning: getCurrentFrameRate() called before EAI initialized.\n"},
        {"setTempo below zero", [&] { EXPECT_FALSE(eai.setTempo(-1.0f)); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(logOf(c.call), c.log);
    }
    // None of the refused tempos may have reached the control.
    EXPECT_TRUE(control->tempos.empty());
}

TEST_F(KxPreviewEAITest, InitializedItReadsThePlayerAndSetsTheTempo) {
    KxPreviewEAI eai(&item);
    ASSERT_TRUE(eai.initialize());
    EXPECT_TRUE(eai.initialize());  // once is enough
    EXPECT_EQ(eai.getName(), "Nimbra Player");
    EXPECT_EQ(eai.getVersion(), "2.1");
    EXPECT_EQ(eai.getCurrentFrameRate(), 24.0f);
    EXPECT_TRUE(eai.setTempo(0.1667f));
    // Starting the client makes no difference to a negative tempo: it is refused without a log
    // line, and the list below shows that it was not sent.
    EXPECT_EQ(logOf([&] { EXPECT_FALSE(eai.setTempo(-1.0f)); }), "");
    EXPECT_EQ(control->tempos, std::vector<float>{0.1667f});

    control->failTempo = true;
    EXPECT_EQ(logOf([&] { EXPECT_FALSE(eai.setTempo(1.0f)); }),
              "YP EAI Error: m_piUnp2->QueryInterface() or pReserved->setTempo() failed.\n");
    // Reset first, so that the next failure can come only from the missing speed interface. Both
    // causes give the same log line.
    control->failTempo = false;
    control->noSpeed = true;
    EXPECT_EQ(logOf([&] { EXPECT_FALSE(eai.setTempo(1.0f)); }),
              "YP EAI Error: m_piUnp2->QueryInterface() or pReserved->setTempo() failed.\n");
    EXPECT_TRUE(eai.shutdown());
    EXPECT_FALSE(eai.isInitialised());
}

TEST_F(KxPreviewEAITest, AFailedFrameRateIsLoggedOnce) {
    // Has to be set before initialize, because the fake browser copies the flag when it is made.
    control->failFrameRate = true;
    KxPreviewEAI eai(&item);
    ASSERT_TRUE(eai.initialize());
    float first = 0, second = 0;
    // Both reads fall into one capture, so a second error line would make the comparison below
    // fail.
    const std::string log = logOf([&] {
        first = eai.getCurrentFrameRate();
        second = eai.getCurrentFrameRate();
    });
    EXPECT_EQ(log, "YP EAI Error: m_piBrowser->getCurrentFrameRate() failed.\n");
    EXPECT_EQ(first, -1.0f);
    EXPECT_EQ(second, -1.0f);
}

// Covers three ways to have nothing to talk to: a control that gives no browser, an item with no
// object attached, and no item at all.
TEST_F(KxPreviewEAITest, InitializeFailsWithoutABrowserOrAnObject) {
    control->noBrowser = true;
    KxPreviewEAI eai(&item);
    EXPECT_FALSE(eai.initialize());
    KxPreviewCntrItem empty;
    KxPreviewEAI none(&empty);
    EXPECT_FALSE(none.initialize());
    KxPreviewEAI noItem(nullptr);
    EXPECT_FALSE(noItem.initialize());
}

TEST_F(KxPreviewEAITest, SetWrlLoadsTheWorldAndAFailedRefetchShutsTheClientDown) {
    KxPreviewEAI eai(&item);
    ASSERT_TRUE(eai.initialize());
    const long src = item.getDispatchId(u"SRC");
    EXPECT_EQ(src, 5);
    eai.setWrl(src, "file:/tmp/a.wrl");
    EXPECT_EQ(control->worlds, std::vector<std::string>{"file:/tmp/a.wrl"});
    EXPECT_TRUE(eai.isInitialised());

    // From here the fake accepts the world but gives no browser afterwards. The second world is
    // therefore recorded, while the client ends up uninitialised and answers setTempo with the
    // warning it gives before initialize.
    control->failBrowserAfterWorld = true;
    EXPECT_EQ(logOf([&] { eai.setWrl(src, "file:/tmp/b.wrl"); }),
              "YP EAI Error: m_piUnp2->getVrmlExBrowser() failed.\n");
    EXPECT_FALSE(eai.isInitialised());
    EXPECT_EQ(control->worlds.size(), 2u);
    EXPECT_EQ(logOf([&] { EXPECT_FALSE(eai.setTempo(1.0f)); }),
              "YP EAI Warning: setTempo() called before EAI initialized.\n");
}

// The hook runs inside setTempo, while the client's lock is held by this same thread. Four calls
// are tried there, and each must be turned away with the lock's own line followed by a line of its
// own.
TEST_F(KxPreviewEAITest, ACallStartedInsideAnotherIsRefused) {
    KxPreviewEAI eai(&item);
    ASSERT_TRUE(eai.initialize());
    float rate = 0;
    // Starts as true, so the false checked below can only come from the refused shutdown.
    bool shutDown = true;
    std::string inner;
    control->duringTempo = [&] {
        inner = logOf([&] {
            rate = eai.getCurrentFrameRate();
            EXPECT_EQ(eai.getName(), "");
            shutDown = eai.shutdown();
            eai.setWrl(5, "file:/tmp/c.wrl");
        });
    };
    // Called outside logOf, because the hook captures stderr itself. The outer call must succeed
    // in spite of the refusals inside it.
    EXPECT_TRUE(eai.setTempo(0.0f));
    const char* refusal =
        "KxPreviewMutex ERROR: Refusing lock since already locked by this thread.\n";
    // The pieces follow the order of the calls in the hook: frame rate, name, shutdown, setWrl.
    EXPECT_EQ(inner, std::string(refusal) +
                         "Preview getCurrentFrameRate: Aborting since another EAI routine is "
                         "still in progress.\n" +
                         refusal +
                         "Preview getName: Aborting since another EAI routine is still in "
                         "progress.\n" +
                         refusal +
                         "Preview EAI: Cannot shutdown since another EAI routine is still in "
                         "progress.\n" +
                         refusal +
                         "Preview setWrl: Aborting since another EAI routine (probably\n"
                         "   getCurrentFrameRate) is still in progress.\n");
    EXPECT_EQ(rate, -1.0f);
    EXPECT_FALSE(shutDown);
    // A refused shutdown leaves the client usable, and the refused setWrl stopped before handing
    // over its world.
    EXPECT_TRUE(eai.isInitialised());
    EXPECT_TRUE(control->worlds.empty());
    // The hook refers to locals of this test, so it is removed before they go. With no call in
    // progress the same shutdown now succeeds.
    control->duringTempo = nullptr;
    EXPECT_TRUE(eai.shutdown());
}

}  // namespace
