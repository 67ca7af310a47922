// Builds a document as the editor does and publishes it, for the player's
// world tests: a box made by its create command, the document's on-load
// initiator, and one effect made by its registered create command, set on
// the box and wired from the initiator's "loadTime" to its start.
//   effectworld [--texture <image>] [--string <field>=<value>]...
//               [--then <create command>[:<duration>]] [--group 2]
//               [--asset rect | --asset sound:<sound file>] [--int <field>=<value>]...
//               [--pitch <pitch>] [--volume <volume>] [--timer 1] [--target <x>,<y>,<z>]
//               [--path <x>,<y>,<z>]
//               <data folder> <world file> <create command> [<duration>]
// A duration is set through the duration command, as the timing page does;
// a texture image is given to the box as the appearance command gives it;
// each --string sets value 0 of the effect's string field as its page does,
// each --int one of its whole-number fields;
// --then makes a second effect on the box (with its duration, if given),
// started from the first one's stop time tap; --group 2 groups the box
// with a second box and sets the effects on the group; --asset makes the
// asset a rectangle placard, or a sound asset of the file (measured by the
// media core, as the program's document measures it), in place of the box;
// --pitch and --volume set a sound cue's pitch and volume (0 to 1) as its
// page sets them; --timer 1 starts the effect from a timer initiator's
// "beginCycleTime" in place of the on-load initiator; --target makes a
// target asset, moves it there as the move commands do, and gives it to the
// effect as its second asset; --path does the same with a path asset of two
// points, from the origin to there, made as the pen tool makes it.
#include <assetcommand/KxCreateAssetCommand.h>
#include <assetkit/KxAssetSetTransformCmd.h>
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbCompletionTask.h>
#include <basics/QbTaskRegistrar.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <fieldsheet/KxSet1MFValueCmds.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <file/KxPublishCmd.h>
#include <framework/KxApp.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxMetaMgr.h>
#include <group/KxGroupAsset.h>
#include <helix/KxHelixAsset.h>
#include <initiator/KxOnLoadInitiator.h>
#include <initiator/KxTimerInitiator.h>
#include <light/KxLightAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <path/KxCreatePathAssetCommand.h>
#include <path/KxPathEditCmds.h>
#include <path/KxPathPoint.h>
#include <placard/KxPlacardCreateCommands.h>
#include <platform/Registry.h>
#include <platformui/Resources.h>
#include <scenecore/SbColor.h>
#include <scenecore/SbName.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvNavigationInfo.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvViewpoint.h>
#include <selection/KxAddWireCmd.h>
#include <selection/KxSetAssetCommand.h>
#include <selection/KxSetEffectDurationCmd.h>
#include <shape/KxShapeAsset.h>
#include <sound/KxDurationFinder.h>
#include <sound/KxSoundAsset.h>
#include <soundcue/KxSoundCueEffect.h>
#include <target/KxTargetAsset.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class EffectWorldApp : public KxApp {
public:
    EffectWorldApp() : KxApp("/nowhere/bin/effectworld") {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return "#VRML V2.0 utf8"; }
};

// The document's groups as a new document has them: the published part
// with its viewpoint, navigation and background, and the group of effects
// that wait for an asset.
class EffectWorldDoc : public KxDocServices {
public:
    EffectWorldDoc() : content(new ZvGroup), publish(new ZvGroup), waiting(new ZvGroup) {
        content->ref();
        publish->setName(SbName("DOC__PUBLISH_ROOT"));
        waiting->setName(SbName("DOC__NEED_ASSET"));
        content->addChild(publish);
        content->addChild(waiting);
        viewpoint = new ZvViewpoint;
        viewpoint->setName(SbName("DOC__DEF_VIEWPOINT"));
        viewpoint->position.setValue(0, 0, 5);
        publish->addChild(viewpoint);
        auto* navigation = new ZvNavigationInfo;
        navigation->setName(SbName("DOC__DEF_NAVINFO"));
        navigation->type.setValue("NONE");
        navigation->headlight.setValue(FALSE);
        publish->addChild(navigation);
        auto* background = new ZvBackground;
        background->setName(SbName("DOC__DEF_BACKGROUND"));
        background->skyColor.setValue(SbColor(0.75f, 0.75f, 0.75f));
        publish->addChild(background);
    }
    ~EffectWorldDoc() override { content->unref(); }
    EffectWorldDoc(const EffectWorldDoc&) = delete;
    EffectWorldDoc& operator=(const EffectWorldDoc&) = delete;
    void SetModifiedFlag(bool) override {}
    ZvGroup* getPublishRoot() override { return publish; }
    ZvGroup* getNeedAssetGroup() override { return waiting; }
    ZvGroup* getContentGroup() override { return content; }
    ZvViewpoint* getDefaultViewpoint() const override { return viewpoint; }
    KxDurationFinder* getDurationFinder() override { return &finder; }

    KxDurationFinder finder{nullptr};
    ZvGroup* content;
    ZvGroup* publish;
    ZvGroup* waiting;
    ZvViewpoint* viewpoint = nullptr;
};

class EffectWorldCmdMgr : public KxCmdMgr {
public:
    using KxCmdMgr::KxCmdMgr;
    void clear() {
        deleteExecutedStack();
        deleteUnexecutedStack();
    }
};

struct Document {
    EffectWorldDoc doc;
    KxMetaMgr meta{&doc};
    KxResourceMgr resources{&meta};
    KxAssetMgr assets{&meta};
    KxEffectMgr effects{&meta};
    KxSelectionMgr selection{&meta};
    KxSubSelectionMgr subSelection{&meta};
    KxFileMgr files{&meta};
    EffectWorldCmdMgr cmds{&meta};
    KxTopGroupAsset* top = nullptr;

    Document() {
        files.setPublishRoot(doc.publish);
        files.init();
        top = assets.createTopLevelGroup();
        if (top != nullptr) doc.publish->addChild(top->getProto());
    }
    ~Document() {
        cmds.clear();
        effects.deleteAllEffects();
        if (top != nullptr) {
            top->destroy();
            delete top;
        }
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    bool run(QbCmd* cmd, const char* what) {
        const QbCmd::Result r = cmds.execute(cmd, QbCompletionTask::theNullTask);
        if (r == QbCmd::Executed || r == QbCmd::ExecutedNoRecord) return true;
        if (r == QbCmd::Failed || r == QbCmd::Cancelled) QbCmd::dispose(cmd);
        std::fprintf(stderr, "effectworld: %s failed\n", what);
        return false;
    }
};

struct Options {
    const char* texture = nullptr;
    std::vector<std::string> strings;  // "<field>=<value>"
    std::vector<std::string> ints;     // "<field>=<value>"
    std::string then;                  // "<create command>[:<duration>]"
    bool group = false;
    std::string asset;               // "", "rect" or "sound:<file>"
    float pitch = 0;                 // 0: the cue's own
    float volume = -1;               // negative: the cue's own
    bool timer = false;              // started by a timer initiator
    std::vector<float> target;       // x y z of a target asset; empty: none
    std::vector<float> path;         // x y z of a path's end; empty: none
    std::vector<std::string> added;  // create commands of further assets
    std::vector<std::string> more;   // "<create command>@<added asset>[@<second>]"
    int second = -1;                 // added asset given as the second one
};

bool setAsset(Document& d, KxEffect* effect, KxAsset* asset, long index) {
    auto* set = new KxSetAssetCommand(QbString(), &d.meta);
    set->setAssetId(asset->getId());
    set->setEffectId(effect->getId());
    set->setIndex(index);
    return d.run(set, "setting the asset");
}

// "<x>,<y>,<z>" into `out`; false (out unchanged) otherwise.
bool readPoint(const char* text, std::vector<float>& out) {
    float x = 0, y = 0, z = 0;
    char rest = 0;
    if (std::sscanf(text, "%f,%f,%f%c", &x, &y, &z, &rest) != 3) return false;
    out = {x, y, z};
    return true;
}

// Makes an effect by its registered create command and sets it on the
// asset; null (with a message) when it fails.
KxEffect* makeEffect(Document& d, const char* createCommand, KxAsset* asset) {
    QbCmdRegistryHandle registry;
    auto* create = dynamic_cast<KxCreateEffectCommand*>(registry.create(QbString(createCommand)));
    if (create == nullptr) {
        std::fprintf(stderr, "effectworld: no command %s\n", createCommand);
        return nullptr;
    }
    if (!d.run(create, createCommand)) return nullptr;
    KxEffect* effect = create->getEffect();
    return setAsset(d, effect, asset, 0) ? effect : nullptr;
}

// A further asset made by its create command, as the tools make it; null
// (with a message) when it fails.
KxAsset* makeNamedAsset(Document& d, const std::string& kind) {
    KxCreateAssetCommand* create = nullptr;
    if (kind == "sphere")
        create = new KxCreateSphereAssetCommand(QbString("Sphere"), &d.meta);
    else if (kind == "box")
        create = new KxCreateBoxAssetCommand(QbString("Box"), &d.meta);
    else if (kind == "helix")
        create = new KxCreateHelixAssetCommand(QbString("Helix"), &d.meta);
    else if (kind == "light")
        create = new KxCreateLightAssetCommand(QbString("Light"), &d.meta);
    if (create == nullptr) {
        std::fprintf(stderr, "effectworld: no asset kind %s\n", kind.c_str());
        return nullptr;
    }
    return d.run(create, kind.c_str()) ? create->getAsset() : nullptr;
}

// Wires an output tap of one element to the "start" of an effect.
bool wireToStart(Document& d, KxEffect* from, long output, KxEffect* to) {
    const long start = to->findInputIndex(QbString("start"));
    if (output < 0 || start < 0) {
        std::fprintf(stderr, "effectworld: no taps out %ld start %ld\n", output, start);
        return false;
    }
    auto* wire = new KxAddWireCmd(QbString(), &d.meta);
    wire->setEventOut(from->getId(), static_cast<unsigned long>(output));
    wire->setEventIn(to->getId(), static_cast<unsigned long>(start));
    return d.run(wire, "the wire");
}

bool setDuration(Document& d, KxEffect* effect, const char* duration) {
    if (duration == nullptr) return true;
    auto* timing = new KxSetEffectDurationCmd(QbString());
    timing->setEffectId(effect->getId());
    timing->setDuration(std::strtof(duration, nullptr));
    return d.run(timing, "the duration");
}

// The box, or the asset --asset names, made by its create command.
KxAsset* makeAsset(Document& d, const std::string& kind) {
    if (kind == "rect") {
        auto* rect = new KxCreateRectAssetCommand(QbString("Rectangle"), &d.meta);
        return d.run(rect, "the rectangle") ? rect->getAsset() : nullptr;
    }
    if (kind.starts_with("sound:")) {
        auto* sound = new KxCreateSoundAssetCommand(QbString("Sound"), &d.meta);
        sound->setSoundUrl(QbString(kind.substr(6).c_str()));
        return d.run(sound, "the sound") ? sound->getAsset() : nullptr;
    }
    auto* box = new KxCreateBoxAssetCommand(QbString("Box"), &d.meta);
    return d.run(box, "the box") ? box->getAsset() : nullptr;
}

int publishWorld(const std::string& out, const char* createCommand, const char* duration,
                 const Options& options) {
    const char* texture = options.texture;
    Document d;
    if (d.top == nullptr) return 1;
    KxAsset* asset = makeAsset(d, options.asset);
    if (asset == nullptr) return 1;
    auto* shape = dynamic_cast<KxShapeAsset*>(asset);
    if (texture != nullptr &&
        (shape == nullptr || shape->setUrl(QbString(texture), &d.meta) == 0)) {
        std::fprintf(stderr, "effectworld: cannot texture the box with %s\n", texture);
        return 1;
    }
    if (options.group) {
        // A second box, and both grouped as the group command groups a
        // selection; the effects go on the group.
        auto* second = new KxCreateBoxAssetCommand(QbString("Box"), &d.meta);
        if (!d.run(second, "the second box")) return 1;
        auto* group = new KxCreateGroupAssetCommand(QbString(), &d.meta);
        group->append(asset);
        group->append(second->getAsset());
        asset = group->doCreateGroup(&d.meta) == QbCmd::Executed ? group->getAsset() : nullptr;
        if (!group->isHeldByManager()) delete group;
        if (asset == nullptr) {
            std::fprintf(stderr, "effectworld: grouping the boxes failed\n");
            return 1;
        }
    }
    // The document's own initiator, as a new document gets it.
    auto* onLoad = new KxOnLoadInitiator(&d.meta);
    d.effects.addEffect(onLoad, 0);

    KxEffect* starter = onLoad;
    const char* tap = "loadTime";
    if (options.timer) {
        // Made as the document's command table makes it: it is no
        // registered command.
        auto* create = new KxCreateTimerInitiatorCmd(QbString("Timer"), &d.meta);
        if (!d.run(create, "the timer")) return 1;
        starter = create->getEffect();
        tap = "beginCycleTime";
    }
    std::vector<KxAsset*> added;
    for (const std::string& command : options.added) {
        added.push_back(makeNamedAsset(d, command));
        if (added.back() == nullptr) return 1;
    }
    KxEffect* effect = makeEffect(d, createCommand, asset);
    if (effect == nullptr ||
        !wireToStart(d, starter, starter->findOutputIndex(QbString(tap)), effect))
        return 1;
    for (const std::string& assignment : options.strings) {
        const size_t equals = assignment.find('=');
        auto* value = new KxSet1MFStringCmd(QbString("Set1MFString"), &d.meta);
        value->setElementId(effect->getId());
        value->setFieldName(assignment.substr(0, equals).c_str());
        value->setIndex(0);
        value->setValue(assignment.substr(equals + 1).c_str());
        if (!d.run(value, assignment.c_str())) return 1;
    }
    for (const std::string& assignment : options.ints) {
        const size_t equals = assignment.find('=');
        auto* value = new KxSetSFInt32Cmd(QbString("SetSFInt32"), &d.meta);
        value->setElementId(effect->getId());
        value->setFieldName(assignment.substr(0, equals).c_str());
        value->setValue(std::atoi(assignment.c_str() + equals + 1));
        if (!d.run(value, assignment.c_str())) return 1;
    }
    if (options.pitch > 0 || options.volume >= 0) {
        auto* cue = dynamic_cast<KxSoundCueEffect*>(effect);
        if (cue == nullptr) {
            std::fprintf(stderr, "effectworld: --pitch and --volume are for a sound cue\n");
            return 1;
        }
        cue->addPropertySheetPages(&d.meta, nullptr);
        if (options.pitch > 0) cue->getGenPage()->setPitch(options.pitch);
        if (options.volume >= 0) cue->getGenPage()->setVolume(options.volume);
    }
    if (options.target.size() == 3) {
        auto* target = new KxCreateTargetAssetCommand(QbString("Target"), &d.meta);
        if (!d.run(target, "the target")) return 1;
        auto* move = new KxAssetSetTranslationCmd(QbString(), &d.meta);
        move->setAsset(*target->getAsset());
        move->setTranslation(SbVec3f(options.target[0], options.target[1], options.target[2]));
        if (!d.run(move, "moving the target") || !setAsset(d, effect, target->getAsset(), 1))
            return 1;
    }
    if (options.path.size() == 3) {
        auto* path = new KxCreatePathAssetCommand(QbString("Path"), &d.meta);
        const KxPathPoint first(SbVec3f(0, 0, 0));
        path->setPoint(&first);
        if (!d.run(path, "the path")) return 1;
        auto* end = new KxPathAppendPointCmd(QbString(), &d.meta);
        end->setPathId(path->getAsset()->getId());
        end->setPoint(SbVec3f(options.path[0], options.path[1], options.path[2]));
        if (!d.run(end, "the path's end") || !setAsset(d, effect, path->getAsset(), 1)) return 1;
    }
    if (options.second >= 0) {
        if (static_cast<size_t>(options.second) >= added.size() ||
            !setAsset(d, effect, added[static_cast<size_t>(options.second)], 1))
            return 1;
    }
    for (const std::string& other : options.more) {
        // Further effects on the added assets, each started on load.
        const size_t at = other.find('@');
        const size_t index = at == std::string::npos
                                 ? added.size()
                                 : std::strtoul(other.c_str() + at + 1, nullptr, 10);
        if (index >= added.size()) {
            std::fprintf(stderr, "effectworld: no added asset for %s\n", other.c_str());
            return 1;
        }
        const size_t second = other.find('@', at + 1);
        const size_t path = second == std::string::npos
                                ? added.size()
                                : std::strtoul(other.c_str() + second + 1, nullptr, 10);
        KxEffect* next = makeEffect(d, other.substr(0, at).c_str(), added[index]);
        if (next == nullptr || (path < added.size() && !setAsset(d, next, added[path], 1)) ||
            !wireToStart(d, starter, starter->findOutputIndex(QbString(tap)), next))
            return 1;
    }
    if (!setDuration(d, effect, duration)) return 1;
    if (!options.then.empty()) {
        // What follows starts when the first effect stops, as the wiring
        // view wires a sequence.
        const size_t colon = options.then.find(':');
        const std::string command = options.then.substr(0, colon);
        const std::string thenDuration =
            colon == std::string::npos ? std::string() : options.then.substr(colon + 1);
        KxEffect* next = makeEffect(d, command.c_str(), asset);
        if (next == nullptr ||
            !wireToStart(d, effect, effect->getTapIndex(KxEffect::TAP_STOP_TIME), next) ||
            !setDuration(d, next, thenDuration.empty() ? nullptr : thenDuration.c_str()))
            return 1;
    }
    if (!d.files.setPublishFile(out)) {
        std::fprintf(stderr, "effectworld: cannot publish to %s\n", out.c_str());
        return 1;
    }
    return d.run(new KxPublishCmd(QbString("Publish"), &d.meta), "publishing") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool usable = true;
    for (; argc > 2 && std::string(argv[1]).starts_with("--"); argc -= 2, argv += 2) {
        const std::string option = argv[1];
        if (option == "--texture" && *argv[2])
            options.texture = argv[2];
        else if (option == "--string" && std::string(argv[2]).find('=') + 1 > 1)
            options.strings.emplace_back(argv[2]);
        else if (option == "--int" && std::string(argv[2]).find('=') + 1 > 1)
            options.ints.emplace_back(argv[2]);
        else if (option == "--group" && std::string(argv[2]) == "2")
            options.group = true;
        else if (option == "--asset" &&
                 (std::string(argv[2]) == "rect" ||
                  (std::string(argv[2]).starts_with("sound:") && argv[2][6] != '\0')))
            options.asset = argv[2];
        else if (option == "--pitch" && std::strtof(argv[2], nullptr) > 0)
            options.pitch = std::strtof(argv[2], nullptr);
        else if (option == "--volume" && std::strtof(argv[2], nullptr) >= 0 && *argv[2] != '\0')
            options.volume = std::strtof(argv[2], nullptr);
        else if (option == "--timer" && std::string(argv[2]) == "1")
            options.timer = true;
        else if ((option == "--target" || option == "--path") &&
                 readPoint(argv[2], option == "--target" ? options.target : options.path))
            continue;
        else if (option == "--add" && *argv[2] != '\0')
            options.added.emplace_back(argv[2]);
        else if (option == "--more" && std::string(argv[2]).find('@') + 1 > 1)
            options.more.emplace_back(argv[2]);
        else if (option == "--second" && *argv[2] >= '0' && *argv[2] <= '9')
            options.second = std::atoi(argv[2]);
        else if (option == "--then" && *argv[2] != '\0' && *argv[2] != ':')
            options.then = argv[2];
        else
            usable = false;
    }
    if (!usable || (argc != 4 && argc != 5) || !*argv[1] || !*argv[2] || !*argv[3]) {
        std::fprintf(stderr,
                     "usage: effectworld [--texture <image>] [--string <field>=<value>]... "
                     "[--then <create command>[:<duration>]] [--group 2] "
                     "[--asset rect | --asset sound:<sound file>] [--int <field>=<value>]... "
                     "[--pitch <pitch>] [--volume <volume>] [--timer 1] [--target <x>,<y>,<z>] "
                     "[--path <x>,<y>,<z>] "
                     "<data folder> <world file> <create command> [<duration>]\n");
        return 1;
    }
    const std::filesystem::path registryFile =
        std::filesystem::temp_directory_path() / ("effectworld-" + std::to_string(getpid()));
    int code = 1;
    {
        plat::Registry registry(registryFile.string());
        plat::Registry::setInstance(&registry);
        setenv("TARNEL_DATA_DIR", argv[1], 1);
        plat::ui::ResourceStore::instance().addRoot(std::string(argv[1]) + "/resources");
        ZvDB::init();
        KxJwAssetObject::initClass();
        KxJwEffectObject::initClass();
        KxResourceMgr::startup();
        KxErrorMgr::startup();
        EffectWorldApp app;
        // The libraries' start-up tasks register their commands, as at
        // program start.
        QbTaskRegistrar().runTasks(QB_TASK_STARTUP);
        code = publishWorld(argv[2], argv[3], argc == 5 ? argv[4] : nullptr, options);
        KxAsset::releaseSensorDefinitions();
        KxBasicGroupAsset::releaseProtoDef();
        KxErrorMgr::shutdown();
        plat::Registry::setInstance(nullptr);
    }
    std::error_code ignored;
    std::filesystem::remove(registryFile, ignored);
    return code;
}
