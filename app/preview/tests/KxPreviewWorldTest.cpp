// The preview pane with the real player control and engine, on manual
// clocks: the page plays in the pane, pause and slow reach the scene's
// clock, and the temporary worlds go when the player lets them go.

#include <velorapreview/KxPreviewCntrItem.h>
#include <velorapreview/KxPreviewView.h>

#include <platformui/Canvas.h>
#include <platformui_testing/Harness.h>

#include "../../../player/preview/tests/PreviewWorldFixture.h"
#include "PreviewDocFake.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Drives a KxPreviewView through its public calls, with PreviewDocFake standing on the document
// side. Each test paints first, checks that a control item exists, and then works on the scene,
// the tempo or the temporary files.
class KxPreviewWorldTest : public PreviewWorldFixture {
protected:
    // The base fixture is set up first. The fake reads page when it writes a preview world and
    // uses view to resize the pane, so both are set before the first paint. The size given here is
    // the one the frame width is checked against later.
    void SetUp() override {
        PreviewWorldFixture::SetUp();
        doc.page = boxWorldBody();
        doc.view = view.get();
        view->userSize({64, 48});
    }
    // The view goes before the base fixture is torn down, and what it prints on the way out is
    // captured and dropped. A test may already have reset the view; the reset here then does
    // nothing.
    void TearDown() override {
        testing::internal::CaptureStderr();
        view.reset();
        testing::internal::GetCapturedStderr();
        PreviewWorldFixture::TearDown();
    }
    // Returns what the view wrote to stderr while painting; the drawing itself is discarded.
    // Google Test allows one stderr capture at a time, so this must not be called while a test is
    // capturing.
    std::string paint() {
        plat::ui::RecordingCanvas canvas;
        testing::internal::CaptureStderr();
        view->userPaint(canvas);
        return testing::internal::GetCapturedStderr();
    }
    // Asks the control for its scene manager and gives null if the interface is not there. The
    // control item is used unchecked, so a test has to assert that it exists first.
    YpSceneManager* scene() {
        IPlayerEmbedding* embed = nullptr;
        YpSceneManager* m = nullptr;
        com::IUnknown* object = view->getControlItem()->getOleObject();
        if (object->QueryInterface(IID_IPlayerEmbedding, reinterpret_cast<void**>(&embed)) ==
            com::S_OK) {
            embed->getSceneManager(&m);
            embed->Release();
        }
        return m;
    }
    // Stays at -1 if the control has no speed interface, so that case cannot pass for the tempo 0
    // of a paused page.
    float tempo() {
        IPlayerSpeed* speed = nullptr;
        float t = -1;
        com::IUnknown* object = view->getControlItem()->getOleObject();
        if (object->QueryInterface(IID_IPlayerSpeed, reinterpret_cast<void**>(&speed)) ==
            com::S_OK) {
            speed->getTempo(&t);
            speed->Release();
        }
        return t;
    }
    // True if every pixel equals the first. An empty image counts as blank too, since the
    // predicate, and with it front(), is never called.
    static bool blank(const plat::ui::Image& image) {
        const std::vector<uint32_t>& p = image.pixels();
        return std::all_of(p.begin(), p.end(), [&](uint32_t v) { return v == p.front(); });
    }

    // The view is built from the address of doc, so doc has to stay declared above it.
    plat::ui::testing::Harness harness;
    PreviewDocFake doc;
    std::unique_ptr<KxPreviewView> view = std::make_unique<KxPreviewView>(&doc);
};

TEST_F(KxPreviewWorldTest, ThePagePlaysInThePaneAndPauseAndSlowReachTheClock) {
    const std::string log = paint();
    ASSERT_NE(view->getControlItem(), nullptr) << log;
    EXPECT_NE(log.find("Preview: Initialized COM EAI for 'Nimbra Player 2.1'."), std::string::npos)
        << log;
    ASSERT_TRUE(view->doAction(2));
    // A copy, so that it still holds the first picture after the pane has drawn later ones.
    const plat::ui::Image first = view->itemWindow().frame();
    EXPECT_EQ(first.width(), 64);
    EXPECT_FALSE(blank(first));
    EXPECT_GE(view->getFrameRate(), 0.0f);

    // The clock moves by hand: without this step the scene would have no new time to show at the
    // tick.
    advance(scene(), 1.0);
    view->tick();
    EXPECT_NE(view->itemWindow().frame().pixels(), first.pixels());

    ASSERT_TRUE(view->doAction(3));
    EXPECT_EQ(tempo(), 0.0f);
    // Taken after the pause, so a difference after the next advance could come only from a scene
    // that kept running.
    const std::vector<uint32_t> paused = view->itemWindow().frame().pixels();
    advance(scene(), 1.0);
    view->tick();
    EXPECT_EQ(view->itemWindow().frame().pixels(), paused);

    ASSERT_TRUE(view->doAction(4));
    EXPECT_FLOAT_EQ(tempo(), 0.1667f);
    EXPECT_EQ(view->getState(), KxPreviewView::kSlow);
}

TEST_F(KxPreviewWorldTest, TempFilesStayWhileOpenAndAllGoWithTheView) {
    paint();
    ASSERT_NE(view->getControlItem(), nullptr);
    testing::internal::CaptureStderr();
    view->deleteTempFiles();  // the cleared world from loading
    std::vector<std::string> paths;
    for (const char* name : {"one.wrl", "two.wrl", "three.wrl"}) {
        paths.push_back(dir.write(name, "#VRML V2.0 utf8\n"));
        view->addTempFile(paths.back());
    }
    // An open descriptor marks the second file as in use. Of the three listed files two are
    // deleted and one stays, so the expected count of 1 is the number kept, not the number
    // deleted.
    const int held = ::open(paths[1].c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    EXPECT_EQ(view->deleteTempFilesCount(), 1u);
    EXPECT_EQ(view->getTempFiles(), std::vector<std::string>{paths[1]});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Preview: could not delete temp file " + paths[1]), std::string::npos);
    EXPECT_EQ(::access(paths[0].c_str(), F_OK), -1);
    EXPECT_EQ(::access(paths[1].c_str(), F_OK), 0);

    // Shutting down deletes every listed file once, open or not.
    view->addTempFile(paths[2] + ".missing");
    testing::internal::CaptureStderr();
    view.reset();
    const std::string shutdown = testing::internal::GetCapturedStderr();
    ::close(held);
    EXPECT_EQ(::access(paths[1].c_str(), F_OK), -1);
    EXPECT_NE(shutdown.find("Preview shutdown: deleted temp file " + paths[1]), std::string::npos)
        << shutdown;
    // The path with the added suffix was never created, so deleting it has to fail and be
    // reported.
    EXPECT_NE(
        shutdown.find("Preview shutdown: could not delete temp file " + paths[2] + ".missing"),
        std::string::npos);
    EXPECT_NE(shutdown.find("Preview: Unloaded ActiveX control."), std::string::npos);
}

}  // namespace
