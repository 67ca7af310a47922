#pragma once
// Shared pieces of the publishing tests: the scene libraries started with an
// application name, a scratch folder, and a small valid GIF image.

#include <publishcore/PrLibrary.h>

#include <gtest/gtest.h>
#include <scenecore/ZvDB.h>
#include <testsupport/ScratchDir.h>

#include <string>

class PublishTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrLibrary::initScene();
        ZvDB::setSubHeaderString("Test Studio 2.0");
    }

    // A 1x1 GIF image.
    static std::string gifBytes() {
        static const unsigned char gif[] = {
            'G',  'I', 'F', '8', '9',  'a',  1, 0, 1, 0,    0x80, 0, 0,    0xff, 0xff,
            0xff, 0,   0,   0,   0x21, 0xf9, 4, 1, 0, 0,    0,    0, 0x2c, 0,    0,
            0,    0,   1,   0,   1,    0,    0, 2, 2, 0x44, 1,    0, 0x3b};
        return std::string(reinterpret_cast<const char*>(gif), sizeof gif);
    }

    std::string world(const std::string& name, const std::string& body) {
        return dir.write(name, "#VRML V2.0 utf8\n" + body);
    }

    testsupport::ScratchDir dir{"publishcore"};
};
