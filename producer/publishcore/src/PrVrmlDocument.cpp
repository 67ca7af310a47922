/*
 * Publishes one world file. Discover and Collect each read the file afresh and replace nodes by
 * their publishable forms. Discover then lists the URLs and suggests an output name, while Collect
 * shares textures, patches URLs, adds a line to a WorldInfo and writes the result, plain or
 * gzipped. The engine is attached for the length of a pass, so that addError can reach the message
 * manager. Scenes are reference counted: getScene hands one back without a reference, and the pass
 * takes and releases its own.
 */
#include "PrSearch.h"

#include <publishcore/PrLibrary.h>
#include <publishcore/PrMsgManager.h>
#include <publishcore/PrPackageManager.h>
#include <publishcore/PrProducerEngine.h>
#include <publishcore/PrPublishReplaceWalker.h>
#include <publishcore/PrTextureShareWalker.h>
#include <publishcore/PrUrlCollectWalker.h>
#include <publishcore/PrUrlPatchWalker.h>
#include <publishcore/PrVrmlDocument.h>

#include <imageload/YpDecode.h>
#include <publishutil/PrPathname.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoOutput.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvFileReader.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvHeldAncestors.h>
#include <scenecore/ZvWorldInfo.h>
#include <scenecore/ZvWriteAction.h>

#include <sys/stat.h>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Lets the scene go, with what its nodes hold of their ancestors.
void releaseScene(ZvGroup* scene) {
    // Must come before unref, which may delete the scene.
    ZvReleaseHeldAncestors(scene);
    scene->unref();
}

// Restores a switch of the scene libraries on every way out.
class PrSwitchScope {
public:
    // The old value is read before the new one is set, since members are initialised ahead of the
    // constructor body.
    PrSwitchScope(void (*set)(int), int (*get)(), int value) : set_(set), saved_(get()) {
        set_(value);
    }
    ~PrSwitchScope() { set_(saved_); }
    PrSwitchScope(const PrSwitchScope&) = delete;
    PrSwitchScope& operator=(const PrSwitchScope&) = delete;

private:
    void (*set_)(int);
    int saved_;
};

// Keeps the engine attached while a pass runs.
class PrAttach {
public:
    PrAttach(PrProducerEngine*& slot, PrProducerEngine* engine) : slot_(slot) { slot_ = engine; }
    // Resets to null, not to an earlier engine, so passes on one document must not be nested.
    ~PrAttach() { slot_ = nullptr; }
    PrAttach(const PrAttach&) = delete;
    PrAttach& operator=(const PrAttach&) = delete;

private:
    PrProducerEngine*& slot_;
};

// The first name of `base`_N`suffix` (N from 0) that no file has.
std::string prUniqueTempName(std::string base, const std::string& suffix) {
    if (base.empty()) base = "unknown";
    for (int n = 0;; ++n) {
        const std::string name = base + "_" + std::to_string(n) + suffix;
        struct stat st;
        // lstat does not follow links, so a dangling link counts as taken too. With out.wrl_0.gz
        // present, base out.wrl and suffix .gz give out.wrl_1.gz.
        if (::lstat(name.c_str(), &st) != 0) return name;
    }
}

// SoOutput calls this when its memory is full, so the first block has to come from malloc and the
// last one go to free.
void* prGrowBuffer(void* buffer, size_t size) { return std::realloc(buffer, size); }

std::string prLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

PrVrmlDocument::PrVrmlDocument() { PrLibrary::initScene(); }

PrVrmlDocument::PrVrmlDocument(const std::string& inputName, bool root)
    : PrDocument(inputName, root) {
    PrLibrary::initScene();
}

PrVrmlDocument::PrVrmlDocument(const PrVrmlDocument& other) : PrDocument(other) {
    PrLibrary::initScene();
    engine_ = other.engine_;
}

// An empty document name stands for this document's input. Without an engine the text goes to
// stderr only.
void PrVrmlDocument::addError(int type, const std::string& text, const std::string& document,
                              int line) {
    const std::string about = document.empty() ? GetInputName() : document;
    std::fprintf(stderr, "Vrml Error: %s in '%s'\n", text.c_str(), about.c_str());
    if (engine_) engine_->GetMsgManager().AddMsg(PrMsg(type, text, about, line));
}

void PrVrmlDocument::addError(int type, unsigned resourceId, const std::string& document,
                              int line) {
    addError(type, PrLibrary::loadString(resourceId), document, line);
}

ZvGroup* PrVrmlDocument::readFile(ZvFileReader& reader, ZvFileContext& context) {
    // Publishing reads the files themselves; nothing is fetched meanwhile.
    PrSwitchScope noFetching(&ZvDB::enableFetching, &ZvDB::isFetchingEnabled, 0);
    const int ok = reader.read(&context, GetInputName().c_str(), 0x1F);
    SbStringList errors = reader.getErrors();
    // Messages from a read that succeeded become warnings; those of a failed read are errors, and
    // no scene is returned.
    for (int i = 0; i < errors.getLength(); ++i)
        addError(ok ? PrMsg::MSG_WARNING : PrMsg::MSG_ERROR, errors[i]->getString(), GetInputName(),
                 -1);
    if (!ok) return nullptr;
    SoNodeList nodes;
    reader.getNodes(nodes);
    auto* group = new ZvGroup;
    for (int i = 0; i < nodes.getLength(); ++i)
        if (nodes[i] && nodes[i]->isOfType(ZvNode::getClassTypeId()))
            group->addChild(static_cast<ZvNode*>(nodes[i]));
    return group;
}

ZvGroup* PrVrmlDocument::getScene(ZvFileReader& reader, ZvFileContext& context) {
    ZvGroup* group = readFile(reader, context);
    if (group == nullptr) return nullptr;
    // Held during the replacement, which takes and drops references itself; unrefNoDelete then
    // gives this one back and leaves the scene alive.
    group->ref();
    preDiscoverOptimize(group, context);
    group->unrefNoDelete();
    return group;
}

// Expects the caller to hold one reference on group. On a swap that reference moves to the
// replacement, and group then points to it. A null result leaves the group as read.
void PrVrmlDocument::preDiscoverOptimize(ZvGroup*& group, ZvFileContext& context) {
    PrPublishReplaceWalker walker;
    ZvNode* replacement = walker.replace(group, &context);
    // A group's publishable form is a group; anything else keeps the group.
    if (replacement != group && replacement && replacement->isOfType(ZvGroup::getClassTypeId())) {
        // The replacement is held first, because dropping the old group could otherwise delete it
        // along.
        replacement->ref();
        group->unref();
        group = static_cast<ZvGroup*>(replacement);
    }
}

void PrVrmlDocument::preCollectOptimize(ZvGroup* group, PrProducerEngine* engine,
                                        ZvFileContext& context) {
    if (!engine || !engine->GetPackageManager().GetOptimizeTextures()) return;
    PrTextureShareWalker walker;
    walker.optimize(group, &context);
}

void PrVrmlDocument::setOutputName(bool gzip) {
    (void)gzip;  // the name ends in ".wrl" either way
    const std::string name = PrPathname(GetInputName()).getFileName();
    // The name is rebuilt from its dot-separated parts without the world and gzip endings,
    // wherever they stand and in upper or lower case: My.World.WRL.gz leaves My. and World., and
    // the result is My.World.wrl.
    std::string result;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('.', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        const std::string lower = prLower(part);
        if (!part.empty() && lower != "wrl" && lower != "gz" && lower != "wrz")
            result += part + ".";
        start = end + 1;
    }
    SetSuggestedBasename(result + "wrl");
}

bool PrVrmlDocument::Discover(PrProducerEngine* engine, std::list<std::string>& references) {
    PrAttach attach(engine_, engine);
    ZvFileReader reader;
    ZvFileContext context;
    ZvGroup* scene = getScene(reader, context);
    if (scene == nullptr) return false;
    scene->ref();
    PrUrlCollectWalker walker(references);
    walker.walk(scene, &context);
    releaseScene(scene);
    // A world that was read gzipped counts as gzipped whatever the package option says.
    const bool gzip = reader.wasGzipped() || (engine && engine->GetPackageManager().GetGzip());
    setOutputName(gzip);
    return true;
}

bool PrVrmlDocument::Collect(PrProducerEngine* engine) {
    PrAttach attach(engine_, engine);
    ZvFileReader reader;
    ZvFileContext context;
    ZvGroup* scene = getScene(reader, context);
    if (scene == nullptr) return false;
    scene->ref();
    // Sharing runs first and so compares textures by their URLs as read, before the patcher
    // rewrites them.
    preCollectOptimize(scene, engine, context);
    PrUrlPatchWalker patcher(this, engine);
    patcher.walk(scene, &context);
    addDogPiss(scene, false);
    const bool gzip = reader.wasGzipped() || (engine && engine->GetPackageManager().GetGzip());
    const bool ok = write(scene, context, gzip);
    releaseScene(scene);
    return ok;
}

bool PrVrmlDocument::write(ZvGroup* scene, ZvFileContext& context, bool gzip) {
    const std::string output = GetOutputName();
    // With -1 no precision is set and the output keeps its own.
    const int precision = engine_ ? engine_->GetPackageManager().GetFloatPrecision() : -1;
    SoOutput out;
    if (gzip) {
        PrSwitchScope noIndent(&ZvDB::enableIndentation, &ZvDB::isIndentationEnabled, 0);
        out.setBuffer(std::malloc(1000), 1000, prGrowBuffer);
        if (precision != -1) out.setFloatPrecision(precision);
        ZvWriteAction writer(&context, &out);
        writer.apply(scene);
        // Growing may have moved the memory, so the address to free is the one getBuffer reports,
        // not that of the first malloc.
        void* buffer = nullptr;
        size_t size = 0;
        out.getBuffer(buffer, size);
        bool ok = !out.hasWriteError();
        if (!ok)
            addError(PrMsg::MSG_ERROR, 1, output, -1);
        else
            ok = writeGzip(buffer, size);
        std::free(buffer);
        return ok;
    }
    if (!out.openFile(output.c_str())) {
        addError(PrMsg::MSG_ERROR, 1, output, -1);
        return false;
    }
    if (precision != -1) out.setFloatPrecision(precision);
    ZvWriteAction writer(&context, &out);
    writer.apply(scene);
    // Closing comes before the error check, since buffered data may fail only when it is flushed.
    out.closeFile();
    // A world cut short by a full disk is no collected world.
    if (out.hasWriteError()) {
        addError(PrMsg::MSG_ERROR, 1, output, -1);
        return false;
    }
    return true;
}

bool PrVrmlDocument::writeGzip(const void* data, size_t length) {
    const std::string output = GetOutputName();
    // The encoder takes a signed 32-bit length; 2147483647 bytes still fit, one more would
    // overflow.
    if (length > 0x7FFFFFFF) {
        addError(PrMsg::MSG_ERROR, 1, output, -1);
        return false;
    }
    YpDecode encoder(static_cast<unsigned char*>(const_cast<void*>(data)),
                     static_cast<int32_t>(length));
    // Compressed beside the output and then renamed over it, so that a failed run leaves an
    // existing output as it was. Being in the same folder keeps the rename on one file system.
    // Each failure from here on removes the temporary file.
    const std::string temp = prUniqueTempName(output, ".gz");
    if (encoder.encodeFile(temp) != 1) {
        std::remove(temp.c_str());
        addError(PrMsg::MSG_ERROR, 1, output, -1);
        return false;
    }
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::remove(temp.c_str());
        addError(PrMsg::MSG_ERROR, PrLibrary::formatString(2, temp, output), output, -1);
        return false;
    }
    return true;
}

std::string PrVrmlDocument::getAppName() {
    std::string name = ZvDB::getSubHeaderString().getString();
    for (char& c : name)
        if (c == '\n' || c == '\r') c = ' ';
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// Appends the publishing line to the first WorldInfo found, or to a new one put in front of the
// other children. Nothing is added without an application name.
void PrVrmlDocument::addDogPiss(ZvGroup* group, bool withExtraLine) {
    const std::string app = getAppName();
    if (group == nullptr || app.empty()) return;
    const std::vector<SoNode*> infos = prFindAll(group, ZvWorldInfo::getClassTypeId());
    ZvWorldInfo* info = infos.empty() ? nullptr : static_cast<ZvWorldInfo*>(infos.front());
    if (info == nullptr) {
        info = new ZvWorldInfo;
        group->insertChild(info, 0);
    }
    SoMFString& lines = info->info;
    // A lone empty string is dropped, so that the text does not start with a blank line.
    if (lines.getNum() == 1 && lines[0].getLength() == 0) lines.setNum(0);
    if (withExtraLine) lines.set1Value(lines.getNum(), PrLibrary::formatString(127, app).c_str());
    lines.set1Value(lines.getNum(), PrLibrary::formatString(128, app).c_str());
}
