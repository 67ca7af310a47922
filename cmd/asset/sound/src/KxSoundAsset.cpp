/*
 * Keeps a sound's file, length and MIDI flag together as one page element. Both setUrl and the
 * create command go through prepareUrl, which checks and measures the file and posts a message on
 * refusal or for MIDI; the base class gets the URL only after that. write and readInstance carry
 * the length and the flag in the record, so their token order has to match. The prototype
 * definition and the MIDI warning flag are shared between instances.
 */
#include <framework/KxDocServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoMFString.h>
#include <scenecore/ZvProtoUse.h>
#include <sound/KxDurationFinder.h>
#include <sound/KxSoundAsset.h>
#include <sound/KxSoundPropPage.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
constexpr unsigned long kSoundMissingProtoMessage = 7;
constexpr unsigned int kSoundDefaultNameString = 8;
constexpr unsigned long kSoundMidiWarning = 11;
constexpr unsigned long kSoundNoFileMessage = 12;
constexpr unsigned long kSoundMidiWarningFlags = 0x40;
// Attribute 15 (sound) may be set.
constexpr uint32_t kSoundCapabilities = 1u << 19;

// Given once per run, however many MIDI files are set.
bool soundMidiWarningGiven = false;

std::string soundPathText(const QbString& text) {
    return std::string(static_cast<const char*>(QbCharString(text)));
}
}  // namespace

KX_ELEMENT_SOURCE(KxSoundAsset, KxURLAsset, &KxSoundAsset::createInstance);
KX_ASSET_LIBRARY(Sound, "sound");

const QbString KxSoundAsset::mygImplFile("soundProto.wrl");
const QbString KxSoundAsset::mygProtoName("SoundAsset");
ZvProtoDef* KxSoundAsset::mygProtoDef = nullptr;
KxSoundPropPage* KxSoundAsset::mygInspProp = nullptr;
static KxAssetFrame::ProtoDefRelease kxSoundProtoRelease(KxSoundAsset::mygProtoDef);

KxSoundAsset::KxSoundAsset(KxMetaMgr* meta) : KxURLAsset(meta) {
    setTangible(false);
    setPlanarFeedback(false);
    KxAssetFrame::requireProtoDef(mygProtoDef, mygImplFile, mygProtoName, getDllName(),
                                  kSoundMissingProtoMessage);
}

// Only the property sheet's page belongs to the asset; the inspector's page is a static shared by
// the sounds and must outlive each of them.
KxSoundAsset::~KxSoundAsset() { delete page; }

KxElement* KxSoundAsset::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxSoundAsset(meta);
}

void KxSoundAsset::loadProtoDef() {
    KxAssetFrame::loadProtoDef(mygProtoDef, mygImplFile, mygProtoName);
}

QbString KxSoundAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), kSoundDefaultNameString);
}

void KxSoundAsset::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(page, getDllName(), meta, sheet, this);
}

void KxSoundAsset::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(mygInspProp, getDllName(), meta, sheet, this);
}

int KxSoundAsset::okToChange(Attributes attribute) const { return attribute == ATTR_8 ? 0 : 1; }

// Bit 11 (attribute 8) is never set on a sound: the capabilities start
// cleared whenever the instance is bound, so only the sound bit is added.
void KxSoundAsset::updateCapabilities() { setCapabilityBits(kSoundCapabilities); }

int KxSoundAsset::midiExtension(const QbString& path) {
    const std::string text = soundPathText(path);
    // Only the part after the last slash counts, so a dot in a folder name is not taken for an
    // extension: "/my.mid/theme" gives -1, "/a/Tune.MIDI" gives 1 and "/a/b.mid.wav" gives 0.
    const size_t slash = text.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return -1;
    std::string extension = name.substr(dot + 1);
    // The cast matters because std::tolower is undefined for negative char values other than EOF,
    // which non-ASCII names can contain.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "mid" || extension == "midi" ? 1 : 0;
}

void KxSoundAsset::resetMidiWarning() { soundMidiWarningGiven = false; }

KxDurationFinder* KxSoundAsset::durationFinder() {
    KxMetaMgr* meta = getMetaMgr();
    KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr;
    // Null when the element has no manager or no document; computeDuration then answers -1, which
    // counts as a failed measurement.
    return doc != nullptr ? doc->getDurationFinder() : nullptr;
}

double KxSoundAsset::computeDuration(const QbString& path) {
    KxDurationFinder* finder = durationFinder();
    return finder != nullptr ? finder->getDuration(QbCharString(path)) : -1;
}

int KxSoundAsset::prepareUrl(const QbString& url) {
    // An empty path is accepted at once, and the length and MIDI flag keep their values.
    if (url.getLength() == 0) return 1;
    // The error_code overload keeps a path that cannot be examined from throwing; it is reported
    // like a missing file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(soundPathText(url), error)) {
        KxErrorMgr::postErrorMessage(getDllName(), kSoundNoFileMessage, QbCharString(url), 0);
        return 0;
    }
    const double measured = computeDuration(url);
    duration = static_cast<float>(measured);
    // The exact comparison works because failure is the literal -1, tested here before any
    // rounding to float.
    if (measured == -1) {
        // The message comes from the status of the measurement just made, so nothing may be
        // measured in between. Without a finder the file is refused without a message.
        if (KxDurationFinder* finder = durationFinder()) finder->decipherErrorMessage(url);
        return 0;
    }
    const int isMidiFile = midiExtension(url);
    // A name without an extension (-1) leaves the flag as it was. The MIDI warning only informs;
    // the file is still accepted.
    if (isMidiFile >= 0) {
        midi = isMidiFile;
        if (midi == 1 && !soundMidiWarningGiven) {
            soundMidiWarningGiven = true;
            KxErrorMgr::postErrorMessage(getDllName(), kSoundMidiWarning, nullptr,
                                         kSoundMidiWarningFlags);
        }
    }
    return 1;
}

int KxSoundAsset::setUrl(QbString url, KxMetaMgr* meta) {
    if (!prepareUrl(url)) return 0;
    return KxURLAsset::setUrl(url, meta);
}

int KxSoundAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    // The length comes back with the record, read after this.
    return KxAsset::reconnect(root, fileVersion) ? 1 : 0;
}

void KxSoundAsset::write(QbString& text) {
    KxURLAsset::write(text);
    char line[64];
    // A length of 12.5 s in a MIDI file gives "12.500000 1 ". The largest float has 39 digits
    // before the point, so the line fits the buffer.
    std::snprintf(line, sizeof line, "%.6f %d \n", static_cast<double>(duration), midi);
    text += QbString(line);
}

int KxSoundAsset::readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                               ZvCullingGroup* cullingGroup, int fileVersion) {
    if (!KxURLAsset::readInstance(text, idMap, mgr, cullingGroup, fileVersion)) return 0;
    QbString token;
    if (!KxElement::getToken(text, token, 0)) return 0;
    const std::string seconds = soundPathText(token);
    char* end = nullptr;
    const double read = std::strtod(seconds.c_str(), &end);
    // The whole token must be a number: "12.5" passes, while "12.5x" or an empty token fails the
    // read.
    if (end == seconds.c_str() || *end != '\0') return 0;
    if (!KxElement::getToken(text, token, 0)) return 0;
    // Both tokens are read before either field is assigned, so a record that ends early leaves the
    // two values unchanged.
    duration = static_cast<float>(read);
    midi = soundPathText(token) == "1" ? 1 : 0;
    return 1;
}

KxCreateSoundAssetCommand::KxCreateSoundAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxAssetCreateCommand(name, meta, "sound", 4, 5) {}

KxCreateSoundAssetCommand::KxCreateSoundAssetCommand(const KxCreateSoundAssetCommand& other)
    : KxAssetCreateCommand(other) {}

const QbString& KxCreateSoundAssetCommand::doGetType() {
    static const QbString name("KxCreateSoundAssetCommand");
    return name;
}

QbCmd::Result KxCreateSoundAssetCommand::doExecute() {
    // An asset the command already holds is used again; a new one is made only when there is none.
    auto* sound = dynamic_cast<KxSoundAsset*>(getAsset());
    if (sound == nullptr) {
        sound = new (std::nothrow) KxSoundAsset(getMetaMgr());
        setAsset(sound);
    }
    // The file is checked and measured before the asset joins the
    // document, so a refused file leaves nothing to take out again.
    if (sound == nullptr || sound->prepareUrl(soundUrl) == 0) return Failed;
    const Result result = commonExecute();
    if (result != Executed) return result;
    // The base class is called directly because prepareUrl has already run; the asset's own setUrl
    // would measure a second time and could block for another full wait.
    if (sound->KxURLAsset::setUrl(soundUrl, getMetaMgr()) == 0) {
        // The asset joined the document in commonExecute, so a failure from here on has to take it
        // out again.
        withdrawAsset();
        return Failed;
    }
    const std::string url = soundPathText(soundUrl);
    if (!url.empty()) {
        const size_t slash = url.find_last_of("/\\");
        const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
        // "/sounds/theme.wav" names the asset "theme.wav"; without a file the name stays as it is.
        if (!name.empty()) sound->setName(QbString(name.c_str()));
    }
    return Executed;
}

QbCmd::Result KxCreateSoundAssetCommand::doUnexecute() {
    auto* sound = dynamic_cast<KxSoundAsset*>(getAsset());
    // The file is cleared while the asset is still in place, before the base class undoes the
    // creation. The empty path skips the checks in prepareUrl, so undoing never waits for a
    // measurement.
    if (sound != nullptr && sound->setUrl(QbString(""), getMetaMgr()) == 0) return Failed;
    return KxCreateAssetCommand::doUnexecute();
}
