// A world brought into velora: the file reader takes every kind it knows
// (VRML97, VRML 1.0, the toolkit format, gzip of each). A world that reads
// is written as VRML97, and what is written must read again.

#include "support/ScratchFile.h"

#include <scenecore/SoOutput.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvFileReader.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvWriteAction.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvDB::init();
    // Nothing named inside a world is fetched: the input is the one file.
    ZvDB::enableFetching(FALSE);
    return 0;
}

namespace {

ZvGroup* readWorld(const std::string& path, unsigned long mask, bool mustRead) {
    ZvFileReader reader;
    ZvFileContext context;
    if (reader.read(&context, path.c_str(), mask) != 1) {
        if (mustRead) {
            SbStringList errors = reader.getErrors();
            for (int i = 0; i < errors.getLength(); ++i)
                std::fprintf(stderr, "%s\n", errors[i]->getString());
            std::fprintf(stderr, "the world written as VRML97 does not read back\n");
            std::abort();
        }
        return nullptr;
    }
    SoNodeList nodes;
    reader.getNodes(nodes);
    auto* group = new ZvGroup;
    group->ref();
    for (int i = 0; i < nodes.getLength(); ++i) group->addChild(static_cast<ZvNode*>(nodes[i]));
    return group;
}

std::string writeWorld(ZvGroup* group) {
    const std::string path = fuzzscratch::folder() + "/written.wrl";
    SoOutput out;
    if (!out.openFile(path.c_str())) std::abort();
    ZvFileContext context;
    ZvWriteAction action(&context, &out);
    action.apply(group);
    out.closeFile();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const std::string path = fuzzscratch::write("world.wrl", data, size);
    ZvGroup* world = readWorld(path, 31, false);
    if (world == nullptr) return 0;
    ZvGroup* again = readWorld(writeWorld(world), ZvFileReader::FORMAT_VRML2, true);
    again->unref();
    world->unref();
    return 0;
}
