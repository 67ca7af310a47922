#pragma once
// What the world tests of published pages share: the PROTO text of a data
// file, and one step of a scene's manual media clock.

#include <mediacore/MvClock.h>
#include <mediacore/MvManager.h>
#include <playercore/YpSceneManager.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// The PROTO declarations of a file of the data folder's protos, without
// its header line.
inline std::string dataProtoText(const char* file) {
    std::ifstream in(std::string(NIMBRA_DATA_DIR) + "/protos/" + file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    EXPECT_NE(all.find("PROTO"), std::string::npos) << file;
    const size_t body = all.find('\n');
    return body == std::string::npos ? std::string() : all.substr(body + 1) + "\n";
}

// Moves the scene's manual media clock from `now` to `seconds`, ends a frame
// there and lets the events it causes run out.
inline void stepManualClock(YpSceneManager* m, double& now, double seconds) {
    MvManualClock* clock = nullptr;
    m->onManagerThread(
        [&] { clock = dynamic_cast<MvManualClock*>(m->getMediaManager()->getClock()); });
    ASSERT_NE(clock, nullptr) << "no manual clock";
    clock->advance(seconds - now);
    now = seconds;
    m->onManagerThread([&] { m->endOfFrame(YpTime::fromSeconds(seconds)); });
    for (int i = 0; i < 3; ++i) m->onManagerThread([] {});
}
