// Writes a page holding one logic counter as the authoring program
// publishes it, for the test that plays it in the player:
//   logicpage <data folder> <out file> <count>
// The counter's instance is named COUNTER; the test adds what drives and
// watches it.
#include <framework/KxApp.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxPropertyTable.h>
#include <logic/KxLogicEffect.h>
#include <managers/KxFileMgr.h>
#include <platform/Registry.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class LogicPageApp : public KxApp {
public:
    LogicPageApp() : KxApp("/nowhere/bin/logicpage") {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return "#VRML V2.0 utf8"; }
};

int writeCounterPage(const char* outFile, int count) {
    // Without a document the element is built by hand, as the editor's
    // constructor would.
    auto* counter = new KxLogicCounterEffect(nullptr);
    counter->genVrml();
    if (counter->isBuiltOK() == 0) {
        std::fprintf(stderr, "logicpage: the LogicCounter PROTO did not load\n");
        counter->destroy();
        delete counter;
        return 1;
    }
    counter->getPropertyTable().setValue(QbString("countTo"), count);
    ZvProtoUse* instance = counter->getSubEffect(0)->getProto();
    instance->setName(SbName("COUNTER"));
    auto* root = new ZvGroup;
    root->ref();
    root->addChild(instance);
    KxFileMgr files(nullptr);
    FILE* fp = std::fopen(outFile, "wb");
    bool written = fp != nullptr && files.writeToFile(fp, root, KxFileMgr::WRITE_EXPORT, 0);
    if (fp != nullptr && std::fclose(fp) != 0) written = false;
    root->unref();
    counter->destroy();
    delete counter;
    if (!written) {
        std::fprintf(stderr, "logicpage: cannot write %s\n", outFile);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const long count = argc == 4 ? std::strtol(argv[3], &end, 10) : 0;
    if (argc != 4 || !*argv[1] || !*argv[2] || end == argv[3] || *end != 0 || count < 2 ||
        count > 9999) {
        std::fprintf(stderr, "usage: logicpage <data folder> <out file> <count 2-9999>\n");
        return 1;
    }
    const std::filesystem::path registryFile =
        std::filesystem::temp_directory_path() / ("logicpage-" + std::to_string(getpid()));
    int code = 1;
    {
        plat::Registry registry(registryFile.string());
        plat::Registry::setInstance(&registry);
        setenv("TARNEL_DATA_DIR", argv[1], 1);
        ZvDB::init();
        KxJwEffectObject::initClass();
        LogicPageApp app;
        code = writeCounterPage(argv[2], static_cast<int>(count));
        plat::Registry::setInstance(nullptr);
    }
    std::error_code ignored;
    std::filesystem::remove(registryFile, ignored);
    return code;
}
