#pragma once
// The headless host with a 64 x 64 offscreen window drawing through the
// OpenGL back-end that a scratch registry lists; the log is kept.

#include <playerheadless/YpHeadlessHost.h>

#include <playercore/YpOffscreenWindow.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>

#include <platform/Module.h>
#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include "ScratchRegistry.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

// Runs fn on the scene's Transaction Manager thread at level 14 and waits:
// after every input and pointer event submitted before it.
class ManagerCall : public YpTransaction {
public:
    explicit ManagerCall(std::function<void()> fn) : fn_(std::move(fn)) {}
    YpResult execute() override {
        fn_();
        return kYpSuccess;
    }
    static void run(YpSceneManager* manager, std::function<void()> fn) {
        auto* call = new ManagerCall(std::move(fn));
        call->ref();
        manager->getTransactionManager()->submit(call, 1, 14);
        call->unref();
    }

private:
    std::function<void()> fn_;
};

// The headless host whose browser-thread calls (the scene's records for
// observed fields) go to the test.
class WatchingHost : public YpHeadlessHost {
public:
    YpResult callOnBrowserThread(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d,
                                 uintptr_t e) override {
        if (watcher) watcher(a, b);
        return kYpSuccess;
    }
    std::function<void(uintptr_t first, uintptr_t fifth)> watcher;  // set before start
};

class OffscreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host.setLogSink([this](int, const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex);
            log += text + "\n";
        });
        ASSERT_TRUE(host.start());
    }
    std::string logText() {
        std::lock_guard<std::mutex> lock(mutex);
        return log;
    }
    // Loads the world from a file and opens the window.
    YpOffscreenWindow* open(const std::string& world, int size = 64) {
        const std::string path = registry.dir.write("world.wrl", "#VRML V2.0 utf8\n" + world);
        if (!host.loadWorld(path) || !host.waitForWorld(10000)) return nullptr;
        return host.openWindow(size, size);
    }

    ScratchRegistry registry;
    std::mutex mutex;
    std::string log;  // outlives the host, which logs while it stops
    WatchingHost host;
};
