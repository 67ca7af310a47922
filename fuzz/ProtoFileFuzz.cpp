// A prototype file of the data folder, read as the asset and effect
// libraries read theirs: the first line names the PROTO wanted, the rest is
// the file. A definition found is instanced and the instance written, as a
// new asset's is.

#include "support/ScratchFile.h"

#include <basics/QbString.h>
#include <framework/KxProtoFile.h>
#include <scenecore/SoOutput.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvWriteAction.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvDB::init();
    ZvDB::enableFetching(FALSE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t end = input.find('\n');
    if (end == std::string::npos || end == 0 || end > 64) return 0;
    const std::string name = input.substr(0, end);
    if (name.find('\0') != std::string::npos) return 0;
    const std::string path = fuzzscratch::write("proto.wrl", data + end + 1, size - end - 1);
    ZvProtoDef* definition = KxLoadProtoDefFromPath(QbString(path.c_str()), QbString(name.c_str()));
    if (definition == nullptr) return 0;
    auto* instance = new ZvProtoUse(definition);
    instance->ref();
    SoOutput out;
    out.setBuffer(std::malloc(1000), 1000, [](void* p, size_t n) { return std::realloc(p, n); });
    ZvFileContext context;
    ZvWriteAction writer(&context, &out);
    writer.apply(instance);
    void* written = nullptr;
    size_t length = 0;
    out.getBuffer(written, length);
    std::free(written);
    instance->unref();
    definition->unref();
    return 0;
}
