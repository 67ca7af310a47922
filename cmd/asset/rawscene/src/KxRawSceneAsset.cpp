/*
 * Checks a scene file, hands its URL to the Inline in the asset's PROTO and waits with a node
 * sensor until the scene is there. The path runs from setUrl through the file check and a load
 * record to the sensor callback, then to sceneArrived, which either fits the scene to the unit box
 * or just notes its size. The sensor points at the load record that the asset owns, so the record
 * has to outlive the wait. The create command at the end adds such an asset to the document and
 * takes it out again when its file is refused.
 */
#include <rawscene/KxRawSceneAsset.h>
#include <rawscene/KxRawScenePropPage.h>

#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <imageload/YpDecode.h>
#include <imageload/YpImage.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxMotionMgr.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvInline.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr unsigned long kRawSceneMissingProtoMessage = 7;
constexpr unsigned int kRawSceneDefaultNameString = 8;
// Position, orientation, size, visibility and pointer sensing may be set.
constexpr uint32_t kRawSceneCapabilities =
    (1u << 8) | (1u << 9) | (1u << 10) | (1u << 18) | (1u << 20);
// Compressed input is fed in small steps, so one step cannot expand far past
// the limit before it is checked.
constexpr size_t kRawSceneUnzipChunk = 16384;

// unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches fclose.
struct RawSceneFileCloser {
    void operator()(FILE* fp) const { std::fclose(fp); }
};
using RawSceneFile = std::unique_ptr<FILE, RawSceneFileCloser>;

// The largest byte count a scene file, plain or expanded, may have.
int64_t rawSceneByteLimit() {
    int32_t width = 0, height = 0;
    int64_t bytes = 0;
    // The call reports all three limits together; the width and height are ignored here.
    YpImage::getSizeLimits(width, height, bytes);
    return bytes;
}

// Whether the bytes are a world; the nodes read are never kept.
bool rawSceneReads(SoInput& in) {
    ZvFileContext context;
    SoNodeList nodes;
    const bool read = ZvDB::readAll(&in, &context, nodes) == 1;
    nodes.truncate(0);
    return read;
}

// The gzip expansion of the file; false when it is not one, or when it
// grows past `limit` (decoding stops there).
bool rawSceneExpand(FILE* fp, int64_t limit, std::vector<unsigned char>& out) {
    // The attempt to read the file as a plain world may have moved the position, so the expansion
    // starts again from the first byte.
    std::rewind(fp);
    YpDecode decoder;
    std::vector<unsigned char> chunk(kRawSceneUnzipChunk);
    // Moves what the decoder has produced into `out` and empties the decoder for the next step.
    // The limit itself is still allowed: with 90 bytes held and a limit of 100, 10 more pass and
    // 11 fail. The sum is made in 64 bits so that it cannot wrap.
    auto collect = [&]() {
        const int32_t length = decoder.getLength();
        if (length < 0 || int64_t(out.size()) + length > limit) return false;
        if (length > 0) out.insert(out.end(), decoder.data, decoder.data + length);
        decoder.length = 0;
        return true;
    };
    for (;;) {
        const size_t n = std::fread(chunk.data(), 1, chunk.size(), fp);
        // A zero count means the end of the file or a read error; ferror tells them apart after
        // the loop.
        if (n == 0) break;
        if (decoder.decodeData(chunk.data(), int32_t(n)) != 1 || !collect()) return false;
    }
    // The call without input finishes the stream, and the bytes it still yields go through the
    // same limit check.
    if (std::ferror(fp) || decoder.decodeData(nullptr, 0) != 1 || !collect()) return false;
    return !out.empty();
}

// 0 the file is a world within the limit, else the message to post.
unsigned long rawSceneCheckFile(const std::string& path) {
    RawSceneFile file(std::fopen(path.c_str(), "rb"));
    struct stat info {};
    // The open handle is examined, not the path, so the check and the reading concern the same
    // file. A directory can be opened for reading on some systems, hence the test for a regular
    // file.
    if (!file || fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode))
        return KxRawSceneAsset::kCannotOpenMessage;
    const int64_t limit = rawSceneByteLimit();
    // A file above the limit skips the plain read, and one that does not read as a world falls
    // through as well. Both then get one more chance as compressed data.
    if (int64_t(info.st_size) <= limit) {
        SoInput in;
        in.setFilePointer(file.get());
        if (rawSceneReads(in)) return 0;
    }
    std::vector<unsigned char> expanded;
    if (!rawSceneExpand(file.get(), limit, expanded)) return KxRawSceneAsset::kNotASceneMessage;
    SoInput in;
    in.setBuffer(expanded.data(), expanded.size());
    return rawSceneReads(in) ? 0 : KxRawSceneAsset::kNotASceneMessage;
}

// An empty box gives negative extents here, so callers have to test for that themselves.
SbVec3f rawSceneExtent(const SbBox3f& box) {
    const SbVec3f& lo = box.getMin();
    const SbVec3f& hi = box.getMax();
    return SbVec3f(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]);
}

SbBox3f rawSceneBox(SoNode* node) {
    SoGetBoundingBoxAction action{SbViewportRegion()};
    action.apply(node);
    return action.getBoundingBox();
}

std::string rawSceneText(const QbString& text) {
    // The converted text is a temporary, so it is copied into a string before the statement ends.
    return static_cast<const char*>(QbCharString(text));
}
}  // namespace

KX_ELEMENT_SOURCE(KxRawSceneAsset, KxURLAsset, &KxRawSceneAsset::createInstance);
KX_ASSET_LIBRARY(RawScene, "rawscene");

const QbString KxRawSceneAsset::mygImplFile("rawSceneProto.wrl");
const QbString KxRawSceneAsset::mygProtoName("RawSceneAsset");
ZvProtoDef* KxRawSceneAsset::mygProtoDef = nullptr;
// One inspector page serves all assets of this class, unlike the sheet page, which each asset has
// for itself.
KxRawScenePropPage* KxRawSceneAsset::mygInspProp = nullptr;
static KxAssetFrame::ProtoDefRelease kxRawSceneProtoRelease(KxRawSceneAsset::mygProtoDef);

// Without the PROTO the constructor stops before it makes the sensor, so inlineSensor can be null
// for the whole life of the asset and the other methods test for it.
KxRawSceneAsset::KxRawSceneAsset(KxMetaMgr* meta) : KxURLAsset(meta) {
    setPlanarFeedback(false);
    if (!KxAssetFrame::requireProtoDef(mygProtoDef, mygImplFile, mygProtoName, getDllName(),
                                       kRawSceneMissingProtoMessage))
        return;
    inlineSensor = new SoNodeSensor(&KxRawSceneAsset::inlineLoadedCB, nullptr);
}

KxRawSceneAsset::~KxRawSceneAsset() {
    delete page;
    // The sensor goes while the load record still exists, since members are destroyed after this
    // body; it can therefore never call back with a dead record.
    delete inlineSensor;
    // The class page must not keep showing an asset that is gone.
    if (mygInspProp != nullptr && mygInspProp->getAsset() == this) mygInspProp->setAsset(nullptr);
}

KxElement* KxRawSceneAsset::createInstance(KxMetaMgr* meta) {
    // Returns null when there is no memory for the asset.
    return new (std::nothrow) KxRawSceneAsset(meta);
}

void KxRawSceneAsset::loadProtoDef() {
    KxAssetFrame::loadProtoDef(mygProtoDef, mygImplFile, mygProtoName);
}

QbString KxRawSceneAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), kRawSceneDefaultNameString);
}

void KxRawSceneAsset::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(page, getDllName(), meta, sheet, this);
}

void KxRawSceneAsset::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(mygInspProp, getDllName(), meta, sheet, this);
}

int KxRawSceneAsset::okToChange(Attributes attribute) const { return attribute == ATTR_8 ? 0 : 1; }

// Attribute 8 is never granted, so its bit stays clear.
void KxRawSceneAsset::updateCapabilities() { setCapabilityBits(kRawSceneCapabilities); }

void KxRawSceneAsset::setVisibility(int visible) {
    getPropertyTable().setValue(QbString("choice"), visible != 0 ? 0 : -1);
    KxAsset::setVisibility(visible);
}

// Follows the PROTO to its first node, which has to be a group, and takes that group's first child
// if it is an Inline. A missing link or a node of another type gives null, so callers must test
// the result.
ZvInline* KxRawSceneAsset::getInline() const {
    ZvProtoUse* proto = getProto();
    SoNode* first = proto != nullptr ? proto->getActualNode() : nullptr;
    if (first == nullptr || !first->isOfType(ZvBaseGroup::getClassTypeId())) return nullptr;
    ZvNode* child = static_cast<ZvBaseGroup*>(first)->getChild(0);
    return child != nullptr && child->isOfType(ZvInline::getClassTypeId())
               ? static_cast<ZvInline*>(child)
               : nullptr;
}

bool KxRawSceneAsset::isWaitingForScene() const {
    // The sensor is attached by setUrl and detached once the scene has arrived, so the attachment
    // itself serves as the waiting flag.
    return inlineSensor != nullptr && inlineSensor->getAttachedNode() != nullptr;
}

int KxRawSceneAsset::setUrl(QbString url, KxMetaMgr* meta) {
    // An empty URL clears the file. It skips the check and posts no message, and the undo of the
    // create command relies on this.
    if (url.getLength() == 0) return KxURLAsset::setUrl(url, meta);
    const std::string path = rawSceneText(url);
    // A path that names no file in full (relative, say) cannot be opened.
    QbString asUrl;
    const unsigned long message =
        convertDosToUrl(url, asUrl) ? rawSceneCheckFile(path) : kCannotOpenMessage;
    // Nothing has been touched up to this point, so a refusal leaves the old file and its scene as
    // they were.
    if (message != 0) {
        KxErrorMgr::postErrorMessage(QbString("tarnel"), message, path.c_str(), 0);
        return 0;
    }

    ZvInline* node = getInline();
    if (inlineSensor != nullptr && node != nullptr) {
        SbString stored;
        // The stored URL has to be read before the base class replaces it. Both sides are compared
        // in URL form, and a match means the scene comes back without a new fit, so a scale the
        // user has set is kept.
        getPropertyTable().get1Value(QbString("url"), 0, stored);
        const bool same = rawSceneText(asUrl) == std::string(stored.getString());
        auto record = std::make_unique<LoadRecord>();
        record->asset = this;
        record->rescale = !same;
        KxMetaMgr* owner = meta != nullptr ? meta : getMetaMgr();
        record->motion =
            owner != nullptr ? dynamic_cast<KxMotionMgr*>(owner->getMotionMgr()) : nullptr;
        // The order matters. The sensor is detached and pointed at the new record before the old
        // one is freed by the move, so it never holds a dangling pointer. Moving the unique_ptr
        // does not change the record's address.
        inlineSensor->detach();
        inlineSensor->setData(record.get());
        loadRecord = std::move(record);
        inlineSensor->attach(node);
    }
    // The base class sets the URL last, when the sensor is already watching, so that a scene
    // arriving at once is not missed.
    return KxURLAsset::setUrl(url, meta);
}

int KxRawSceneAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    if (!KxAsset::reconnect(root, fileVersion)) return 0;
    SbString stored;
    getPropertyTable().get1Value(QbString("url"), 0, stored);
    std::string path;
    // The path was made from the stored URL, so when it converts back to the same text setUrl sees
    // the same file and does not fit it. The answer is ignored: a refused file posts its message,
    // but the asset still reconnects.
    if (stored.getLength() > 0 && KxFileMgr::convertUrlToDos(stored.getString(), path))
        setUrl(QbString(path.c_str()), getMetaMgr());
    // A scene read with the document is not fitted again, but the reset
    // needs its own size to compare against.
    if (ZvInline* node = getInline(); node != nullptr && node->getGroupNode() != nullptr)
        rememberSceneSize(rawSceneBox(node->getGroupNode()));
    return 1;
}

void KxRawSceneAsset::inlineLoadedCB(void* data, SoSensor*) {
    const auto* record = static_cast<const LoadRecord*>(data);
    // The sensor is created without data, and setUrl supplies the record before attaching it.
    if (record == nullptr || record->asset == nullptr) return;
    record->asset->sceneArrived(*record);
}

void KxRawSceneAsset::sceneArrived(const LoadRecord& record) {
    ZvInline* node = getInline();
    ZvGroup* group = node != nullptr ? node->getGroupNode() : nullptr;
    // The sensor can also fire for other changes of the Inline. Without a loaded group it stays
    // attached and goes on waiting.
    if (group != nullptr) {
        const SbBox3f box = rawSceneBox(group);
        if (record.rescale)
            scaleToFitBBox(box);
        else
            rememberSceneSize(box);
        // One arrival only.
        inlineSensor->detach();
        reannounce();
    }
    // `record` can still be used here, as detaching the sensor does not free it.
    if (record.motion != nullptr) record.motion->updateDraggerSizes();
}

// Takes the asset's transform out of its parent's group and puts it back at the same index, so
// that the order of the siblings is kept. An asset without a manager, parent or transform skips
// this step.
void KxRawSceneAsset::reannounce() {
    KxMetaMgr* meta = getMetaMgr();
    auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    KxBasicGroupAsset* parent = assets != nullptr ? assets->findParent(getId()) : nullptr;
    ZvProtoUse* proto = parent != nullptr ? parent->getProto() : nullptr;
    SoNode* first = proto != nullptr ? proto->getActualNode() : nullptr;
    ZvTransform* xf = getTransform();
    if (first != nullptr && xf != nullptr && first->isOfType(ZvBaseGroup::getClassTypeId())) {
        auto* holder = static_cast<ZvBaseGroup*>(first);
        const int at = holder->findChild(xf);
        if (at != -1) {
            // The extra reference keeps the transform alive while it is out of the group, where
            // removal could drop the last one. unrefNoDelete then gives it back without deleting
            // the node.
            xf->ref();
            holder->removeChild(at);
            holder->insertChild(xf, at);
            xf->unrefNoDelete();
        }
    }
    if (parent != nullptr) PathChanged(parent);
}

void KxRawSceneAsset::rememberSceneSize(const SbBox3f& box) {
    const SbVec3f extent = rawSceneExtent(box);
    const float largest = std::max(extent[0], std::max(extent[1], extent[2]));
    // A flat scene of 2 by 3 by 0 keeps that extent, because its largest side is above 0. An empty
    // box or a single point counts as (1, 1, 1).
    originalSize = !box.isEmpty() && largest > 0 ? extent : SbVec3f(1, 1, 1);
}

// A box from (0, 0, 0) to (4, 2, 1) has 4 as its largest side, so the scale is 0.25 on all axes
// and the original size (4, 2, 1). Its centre (2, 1, 0.5) then needs a translation of (-0.5,
// -0.25, -0.125).
void KxRawSceneAsset::scaleToFitBBox(const SbBox3f& box) {
    const SbVec3f extent = rawSceneExtent(box);
    const float largest = std::max(extent[0], std::max(extent[1], extent[2]));
    const float s = 1.0f / largest;
    // An empty box (negative extents) and a point (no extent, s infinite)
    // keep the scene's own size.
    const bool fits = s > 0 && std::isfinite(s);
    const SbVec3f fitted = fits ? SbVec3f(s, s, s) : SbVec3f(1, 1, 1);
    originalSize = fits ? extent : SbVec3f(1, 1, 1);
    const SbVec3f center = box.isEmpty() ? SbVec3f(0, 0, 0) : box.getCenter();
    if (ZvTransform* scaleXf = getScaleTransform()) scaleXf->scale.setValue(fitted);
    // The centre is scaled before it is moved, so the translation has to use the scaled centre.
    // One component of the scale is enough, as all three are equal. A single point at (3, 0, 0)
    // keeps scale 1 and moves by (-3, 0, 0).
    if (ZvTransform* xf = getTransform()) xf->translation.setValue(center * -fitted[0]);
    getPropertyTable().setValue(QbString("scaleCenter"), center);
    getPropertyTable().setValue(QbString("originalScale"), fitted);
}

SbVec3f KxRawSceneAsset::computeSize() const {
    ZvTransform* xf = getTransform();
    // Without a transform the size is (0, 0, 0), which differs from the (1, 1, 1) given for a
    // scene with nothing in it.
    if (xf == nullptr) return SbVec3f(0, 0, 0);
    const SbBox3f box = rawSceneBox(xf);
    if (box.isEmpty()) return SbVec3f(1, 1, 1);
    return rawSceneExtent(box);
}

// ---- create command ----------------------------------------------------------

KxCreateRawSceneAssetCommand::KxCreateRawSceneAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxAssetCreateCommand(name, meta, "rawscene", 4, 5) {}

KxCreateRawSceneAssetCommand::KxCreateRawSceneAssetCommand(
    const KxCreateRawSceneAssetCommand& other)
    : KxAssetCreateCommand(other) {}

KxCreateRawSceneAssetCommand& KxCreateRawSceneAssetCommand::operator=(
    const KxCreateRawSceneAssetCommand& other) {
    // Takes over the file alone; the base part, with the asset the command holds, stays that of
    // the target.
    if (this != &other) sceneUrl = other.sceneUrl;
    return *this;
}

const QbString& KxCreateRawSceneAssetCommand::doGetType() {
    static const QbString name("KxCreateRawSceneAssetCommand");
    return name;
}

QbCmd::Result KxCreateRawSceneAssetCommand::doExecute() {
    auto* held = dynamic_cast<KxRawSceneAsset*>(getAsset());
    // The first run makes the asset; a later run finds the one still held and uses it again.
    if (held == nullptr) {
        held = new (std::nothrow) KxRawSceneAsset(getMetaMgr());
        setAsset(held);
    }
    const Result result = commonExecute();
    if (result != Executed) return result;
    // The file is set after the asset has been added, so a refusal has to undo that step.
    if (held->setUrl(sceneUrl, getMetaMgr())) return Executed;
    // The command keeps the asset and destroys it with itself.
    withdrawAsset();
    return Failed;
}

QbCmd::Result KxCreateRawSceneAssetCommand::doUnexecute() {
    auto* held = dynamic_cast<KxRawSceneAsset*>(getAsset());
    // When the file cannot be cleared the undo stops here, with the asset still in the document.
    if (held != nullptr && held->setUrl(QbString(), getMetaMgr()) == 0) return Failed;
    return KxCreateAssetCommand::doUnexecute();
}
