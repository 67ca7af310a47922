#pragma once
// Helpers shared by the optimiser's tests: reports captured into a string,
// worlds parsed from text, and the fatal path observed as an exception.

#include <cstdio>
#include <memory>
#include <string>

#include <sceneslimcore/VPScene.h>

// Captures everything reported while it lives; resets the reporting state.
class CapturedReports {
public:
    explicit CapturedReports(bool lenient = false);
    ~CapturedReports();
    std::string text();

private:
    char* buffer_ = nullptr;
    size_t size_ = 0;
    std::FILE* stream_ = nullptr;
};

// "#VRML V2.0 utf8\n" followed by the body.
std::string world(const std::string& body);

// A scene parsed from a world text.
std::unique_ptr<VPScene> parseWorld(const std::string& text);

// Parses, scans and writes a world: what the writer makes of the scene as read.
std::string optimise(const std::string& text);

// Parses a world, runs every pass and writes it, as the program does.
std::string optimiseFully(const std::string& text);

std::string readFile(const std::string& path);

// Compares `actual` with the golden file at `path`. With NIMBRA_UPDATE_GOLDEN
// set (scripts/update-golden) it writes `actual` there instead, so that a
// change of output is reviewed as a diff of the golden files.
void expectGolden(const std::string& path, const std::string& actual);
