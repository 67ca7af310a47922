/*
 * Helpers that turn text into a scene, run the optimiser on it, catch its reports and compare
 * results with stored files. The reports go into a memory stream for as long as a CapturedReports
 * lives, and its constructor and destructor both reset the shared report state, so two of them
 * must not overlap.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sceneslimcore/VPCompress.h>
#include <sceneslimcore/VPReport.h>

CapturedReports::CapturedReports(bool lenient) {
    VPReport::reset();
    VPReport::setLeniency(lenient);
    stream_ = open_memstream(&buffer_, &size_);
    VPReport::setStream(stream_);
}

CapturedReports::~CapturedReports() {
    VPReport::reset();
    // Closing may still write to the buffer, so it is freed only afterwards.
    std::fclose(stream_);
    std::free(buffer_);
}

std::string CapturedReports::text() {
    // The buffer and its size are up to date only after a flush.
    std::fflush(stream_);
    return std::string(buffer_, size_);
}

std::string world(const std::string& body) { return "#VRML V2.0 utf8\n" + body; }

std::unique_ptr<VPScene> parseWorld(const std::string& text) {
    auto scene = std::make_unique<VPScene>();
    scene->parseText(text);
    return scene;
}

// Runs the scan alone; optimiseFully() runs optimiseScene instead.
std::string optimise(const std::string& text) {
    auto scene = parseWorld(text);
    scanScene(*scene);
    return scene->writeToString();
}

std::string optimiseFully(const std::string& text) {
    auto scene = parseWorld(text);
    optimiseScene(*scene);
    return scene->writeToString();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void expectGolden(const std::string& path, const std::string& actual) {
    // With this variable set, the file is overwritten and nothing is compared.
    if (std::getenv("NIMBRA_UPDATE_GOLDEN")) {
        std::ofstream out(path, std::ios::binary);
        out << actual;
        EXPECT_TRUE(out.good()) << "cannot write " << path;
        return;
    }
    EXPECT_EQ(actual, readFile(path)) << path;
}
