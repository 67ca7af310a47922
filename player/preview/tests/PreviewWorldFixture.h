#pragma once
// The preview control's module and the OpenGL back-end registered in a
// scratch registry, the scene clocks manual, and a world with a box that a
// looping TimeSensor moves from left to right.

#include <playerpreview/PlayerControl.h>

#include <mediacore/MvClock.h>
#include <mediacore/MvManager.h>
#include <playercore/YpSceneManager.h>

#include <platform/Module.h>
#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class PreviewWorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Registry::setInstance(&store);
        MvManager::useManualClocks(1);
        for (const char* path : {RENDER_GL_PATH, PLAYERPREVIEW_PATH}) {
            std::string error;
            auto module = plat::Module::open(path, &error);
            ASSERT_NE(module, nullptr) << error;
            auto registerServer =
                reinterpret_cast<int32_t (*)()>(module->symbol("DllRegisterServer"));
            ASSERT_NE(registerServer, nullptr) << path;
            ASSERT_EQ(registerServer(), 0) << path;
            modules.push_back(std::move(module));
        }
    }
    void TearDown() override {
        MvManager::useManualClocks(0);
        plat::Registry::setInstance(nullptr);
    }

    // The world's nodes, without the header line.
    static std::string boxWorldBody() {
        return "Viewpoint { position 0 0 8 }\n"
               "DEF T Transform { translation -3 0 0 children Shape {\n"
               "  appearance Appearance { material Material { diffuseColor 1 0.3 0.2\n"
               "    emissiveColor 0.8 0.2 0.1 } }\n"
               "  geometry Box { size 2 2 2 } } }\n"
               "DEF C TimeSensor { cycleInterval 4 loop TRUE }\n"
               "DEF P PositionInterpolator { key [0 0.5 1]\n"
               "  keyValue [-3 0 0, 3 0 0, -3 0 0] }\n"
               "ROUTE C.fraction_changed TO P.set_fraction\n"
               "ROUTE P.value_changed TO T.set_translation\n";
    }
    std::string boxWorld(const std::string& name = "box.wrl") {
        return dir.write(name, "#VRML V2.0 utf8\n" + boxWorldBody());
    }

    // Moves the scene's manual clock on by `seconds` and lets the events it
    // causes run out.
    static void advance(YpSceneManager* m, double seconds) {
        ASSERT_NE(m, nullptr);
        MvManualClock* clock = nullptr;
        m->onManagerThread(
            [&] { clock = dynamic_cast<MvManualClock*>(m->getMediaManager()->getClock()); });
        ASSERT_NE(clock, nullptr) << "no manual clock";
        clock->advance(seconds);
        MvTime now;
        clock->getTime(&now);
        m->onManagerThread([&] { m->endOfFrame(YpTime::fromSeconds(now.toSeconds())); });
        for (int i = 0; i < 2; ++i) m->onManagerThread([] {});
    }

    testsupport::ScratchDir dir{"preview-world"};
    plat::Registry store{dir.file("registry")};
    std::vector<std::unique_ptr<plat::Module>> modules;
};
