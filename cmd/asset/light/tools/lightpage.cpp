// Writes a page holding one spot light, as the authoring program publishes
// it, for the test that plays it in the player:
//   lightpage <data folder> <out file> <angle> <softness>
// Prints the light's beamWidth and cutOffAngle.
#include <framework/KxApp.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxPropertyTable.h>
#include <light/KxLightAsset.h>
#include <light/KxLightIcon.h>
#include <managers/KxFileMgr.h>
#include <platform/Registry.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The data folder comes from the environment of a developer's build.
class LightPageApp : public KxApp {
public:
    LightPageApp() : KxApp("/nowhere/bin/lightpage") {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return "#VRML V2.0 utf8"; }
};

// A whole number from 0 to `most`, or -1.
int lightPageNumber(const char* text, int most) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Text without digits leaves end at the start, and trailing characters leave it short of the
    // terminator, so "x" and "40x" both give -1. The range is tested on the long, before
    // narrowing: a number too large for it is clamped by strtol and still exceeds the limit.
    return end != text && *end == 0 && value >= 0 && value <= most ? static_cast<int>(value) : -1;
}

// Builds the light without a document, exports it under a group of its own and prints the two
// derived angles. The result is the exit status of the program.
int writePage(const char* outFile, int angle, int softness) {
    auto* light = new KxLightAsset(nullptr);
    if (light->getProtoDef() == nullptr) {
        std::fprintf(stderr, "lightpage: the Light PROTO did not load\n");
        delete light;
        return 1;
    }
    light->genVrml();
    light->setType(KxLightAsset::SPOT_LIGHT);
    light->setAngle(angle);
    light->setSoftness(softness);
    // The world test finds the instance in the loaded page by this name.
    light->getProto()->setName(SbName("LIGHT"));
    auto* root = new ZvGroup;
    root->ref();
    root->addChild(light->getTransform());
    KxFileMgr files(nullptr);
    FILE* fp = std::fopen(outFile, "wb");
    // When the file did not open, the write is skipped and written stays false, which is reported
    // after the cleanup.
    const bool written = fp != nullptr && files.writeToFile(fp, root, KxFileMgr::WRITE_EXPORT, 0);
    if (fp != nullptr && std::fclose(fp) != 0) std::fprintf(stderr, "lightpage: cannot close\n");
    float beam = 0, cutOff = 0;
    // Both values are read while the light still exists; it is destroyed before they are printed.
    light->getPropertyTable().getValue(QbString("beamWidth"), beam);
    light->getPropertyTable().getValue(QbString("cutOffAngle"), cutOff);
    root->unref();
    light->destroy();
    delete light;
    if (!written) {
        std::fprintf(stderr, "lightpage: cannot write %s\n", outFile);
        return 1;
    }
    // Nine significant digits are enough to bring a float back exactly when the test parses it.
    std::printf("%.9g %.9g\n", beam, cutOff);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so a missing argument is never read; a wrong count gives -1 and
    // ends in the usage message.
    const int angle = argc == 5 ? lightPageNumber(argv[3], 180) : -1;
    const int softness = argc == 5 ? lightPageNumber(argv[4], 100) : -1;
    if (argc != 5 || !*argv[1] || !*argv[2] || angle < 0 || softness < 0) {
        std::fprintf(stderr,
                     "usage: lightpage <data folder> <out file> <angle 0-180> <softness 0-100>\n");
        return 1;
    }
    // The process id in the name keeps tools running at the same time from sharing a registry
    // file.
    const std::filesystem::path registryFile =
        std::filesystem::temp_directory_path() / ("lightpage-" + std::to_string(getpid()));
    int code = 1;
    {
        plat::Registry registry(registryFile.string());
        plat::Registry::setInstance(&registry);
        // Set before the libraries and the application start, so that they see this folder; the
        // last argument replaces a value already in the environment.
        setenv("TARNEL_DATA_DIR", argv[1], 1);
        ZvDB::init();
        KxJwAssetObject::initClass();
        KxLightIcon::initClass();
        LightPageApp app;
        code = writePage(argv[2], angle, softness);
        // The instance points at a local object, so it is cleared before the block ends and the
        // registry goes away. The file is removed only after that.
        plat::Registry::setInstance(nullptr);
    }
    // With an error code the removal does not throw, and a failure leaves the exit status as it
    // was.
    std::error_code ignored;
    std::filesystem::remove(registryFile, ignored);
    return code;
}
