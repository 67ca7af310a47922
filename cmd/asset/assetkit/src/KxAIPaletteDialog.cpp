/*
 * Offers the palettes found in a folder as a 6 x 6 grid of rendered samples and passes a clicked
 * sample to a callback as an appearance. The constructor lists the palette files; onInitDialog
 * then builds the scene, loads the current palette and puts a KxAIPaletteArea in place of the
 * placeholder control. Loading a palette replaces the children of one SoSwitch, and a child's
 * index there is the item number shared by hit testing, frames and picking. The area keeps its
 * last rendering, so hover and selection changes redraw the frames without rendering the scene
 * again. setAppearance stores the appearance being edited, and exchange later reads it to choose
 * the palette and item, so it has to come first.
 */
#include <assetkit/KxAIAppearanceBar.h>
#include <assetkit/KxAIPaletteDialog.h>

#include <framework/KxApp.h>
#include <framework/KxDocServices.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Canvas.h>
#include <platformui/Controls.h>
#include <platformui/Services.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoOffscreenRenderer.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvImageTexture.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;
namespace plui = plat::ui;

namespace {

// The sample grid: camera, the dark lines that show transparency through
// the samples, and an array of 6 x 6 cells each showing one switch child.
const char kPaletteScene[] =
    "#Ostrel V2.1 ascii\n"
    "Separator {\n"
    "  OrthographicCamera { position 3.5 3.5 5 nearDistance 1.0 farDistance 10.0 height 6.05 }\n"
    "  Separator {\n"
    "    LightModel { model BASE_COLOR }\n"
    "    BaseColor { rgb 0.4 0.4 0.4 }\n"
    "    DrawStyle { lineWidth 2 }\n"
    "    Coordinate3 { point [ 0 1 0, 7 1 0, 0 2 0, 7 2 0, 0 3 0, 7 3 0, 0 4 0, 7 4 0,\n"
    "                          0 5 0, 7 5 0, 0 6 0, 7 6 0, 1 0 0, 1 7 0, 2 0 0, 2 7 0,\n"
    "                          3 0 0, 3 7 0, 4 0 0, 4 7 0, 5 0 0, 5 7 0, 6 0 0, 6 7 0 ] }\n"
    "    LineSet { numVertices [ 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 ] }\n"
    "  }\n"
    "  Separator {\n"
    "    DirectionalLight { direction 0.6 -0.3 -0.5 intensity 0.7 }\n"
    "    DirectionalLight { direction -0.6 0.3 -0.5 intensity 0.7 }\n"
    "    Complexity { value 0.7 textureQuality 0.6 }\n"
    "    Translation { translation 1 6 0 }\n"
    "    Array {\n"
    "      numElements1 6 numElements2 6 numElements3 1\n"
    "      separation1 1 0 0 separation2 0 -1 0\n"
    "      Transform { translation 0 0 1 scaleFactor 0.43 0.43 0.43 }\n"
    "      Switch { whichChild -2 }\n"
    "    }\n"
    "  }\n"
    "}\n";

// 0.6 of 255 is 153, the same grey that render() fills its image with, so a failed rendering still
// matches the grid's background.
const SbColor kPaletteBackground(0.6f, 0.6f, 0.6f);
const plui::Colour kPaletteFrameColour = plui::rgb(255, 51, 51);

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// plain char can give for bytes above 127.
std::string paletteLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Palette files whose names end in `ext` (any case), in folder order.
std::vector<std::string> paletteFiles(const std::string& folder, const char* ext) {
    // `ext` is compared with a lowered extension, so callers must pass it in lower case with its
    // dot, as in ".wrl".
    std::vector<std::string> names;
    std::error_code ec;
    // Errors go to ec instead of being thrown: a missing or unreadable folder gives an empty list,
    // and an error while stepping ends the loop with the names found so far. The iterator promises
    // no particular order, which is why sortPalettes exists.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        if (paletteLower(it->path().extension().string()) == ext) names.push_back(name);
    }
    return names;
}

// The window the page renders its samples into; a child of the page.
}  // namespace

// Child window that caches the rendered grid and leaves all decisions to the page: mouse events go
// to processAreaMouse, and painting asks picture() for the samples with the frames drawn on. It
// holds a plain reference, so the page must outlive it.
class KxAIPaletteArea : public plui::Window {
public:
    explicit KxAIPaletteArea(KxAIPaletteDialog& page) : page_(page) {}

    // The rendered samples (top row first); rendered again when the size
    // changed or the samples did.
    const plui::Image& scene() {
        const plui::Rect r = rect();
        if (dirty_ || rendered_.width() != r.width() || rendered_.height() != r.height())
            render(r.width(), r.height());
        return rendered_;
    }
    // Marks the cached rendering stale and asks for a repaint; the rendering itself waits until
    // scene() is next called, so several changes in a row cost one rendering.
    void sceneChanged() {
        dirty_ = true;
        invalidate();
    }

protected:
    bool onMouse(const plui::MouseEvent& event) override {
        page_.processAreaMouse(event);
        return true;
    }
    void onPaint(plui::Canvas& canvas) override {
        const plui::Image shown = page_.picture();
        if (!shown.empty())
            canvas.maskedImage(shown, plui::Image(shown.width(), shown.height()), {0, 0});
    }

private:
    void render(int w, int h) {
        // Cleared before the early returns, so a rendering that fails is not tried again until the
        // samples or the size change.
        dirty_ = false;
        rendered_ = plui::Image();
        if (w <= 0 || h <= 0 || page_.root == nullptr) return;
        rendered_ = plui::Image(w, h, plui::rgb(153, 153, 153));
        SoGLRenderAction action{SbViewportRegion(short(w), short(h))};
        // Blended transparency lets the dark grid lines show through transparent samples.
        action.setTransparencyType(SoGLRenderAction::BLENDED);
        SoOffscreenRenderer renderer(&action);
        renderer.setBackgroundColor(kPaletteBackground);
        if (!renderer.render(page_.root)) return;
        const unsigned char* pixels = renderer.getBuffer();
        if (pixels == nullptr) return;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The renderer's buffer holds three bytes per pixel with the bottom row first,
                // while the image counts from the top, hence the flipped row. With w = 4 and h =
                // 3, image pixel (1, 0) is read from byte (2 * 4 + 1) * 3 = 27.
                const unsigned char* p = pixels + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3;
                rendered_.setPixel(x, y, plui::rgb(p[0], p[1], p[2]));
            }
    }

    KxAIPaletteDialog& page_;
    plui::Image rendered_;
    // Starts true so that the first scene() call renders, even though the palette was loaded
    // before this window existed.
    bool dirty_ = true;
};

// ---- the base page nothing uses ----------------------------------------

KxAIBasePaletteDialog::KxAIBasePaletteDialog() : KxCDialog(QbString("assetkit"), nullptr) {}

// The third argument is ignored and the result is 0 whatever is passed.
int KxAIBasePaletteDialog::setAsset(KxMetaMgr* meta, KxAsset* shown, unsigned long) {
    setMetaMgr(meta);
    asset = shown;
    mask = KxAppearance::NoneSet;
    reserved = 0;
    return 0;
}

// ---- palettes ---------------------------------------------------------------

KxAIPaletteDialog::KxAIPaletteDialog()
    : KxAIPaletteDialog(KxApp::getApp() != nullptr ? KxApp::getApp()->getMaterialDir()
                                                   : std::string()) {}

// The palette names are collected here, before there is a window; the scene and the controls have
// to wait for onInitDialog.
KxAIPaletteDialog::KxAIPaletteDialog(const std::string& paletteFolder)
    : KxCDialog(QbString("assetkit"), nullptr),
      folder(paletteFolder),
      currentAppearance(std::make_unique<KxAppearance>()),
      pickedAppearance(std::make_unique<KxAppearance>()) {
    getPaletteNames(folder);
    setHandleAccelerators(true);
}

// onDestroy may already have run by now; it nulls each pointer it releases, so a second call does
// nothing.
KxAIPaletteDialog::~KxAIPaletteDialog() { onDestroy(); }

// Gives the string resource as UTF-8, or an empty string when it can't be loaded; callers treat
// empty as "not configured" and fall back or skip the step.
std::string KxAIPaletteDialog::localString(unsigned int id) const {
    QbString text;
    if (!KxResourceMgr::loadString(QbString("assetkit"), id, text)) return {};
    return kxUtf8(text);
}

void KxAIPaletteDialog::getPaletteNames(const std::string& paletteFolder) {
    if (!paletteFolder.empty()) {
        for (const std::string& name : paletteFiles(paletteFolder, ".wrl"))
            addPaletteEntry(name, VrmlFormat);
        for (const std::string& name : paletteFiles(paletteFolder, ".ot"))
            addPaletteEntry(name, OstrelFormat);
    }
    if (entries.empty()) {
        std::string name = localString(kEmptyPaletteString);
        if (name.empty()) name = "empty";
        entries.push_back({QbString(name.c_str()), std::string(), VrmlFormat});
    }
    // Sorting must come before the cleanup: the order file is matched against lower case names
    // with underscores, and cleanupPaletteNames changes both.
    sortPalettes();
    cleanupPaletteNames();
    currentPalette = 0;
}

// Stores the lower case stem as the name and the full path beside it, so "Old_Brass.wrl" is listed
// as "old_brass" until cleanupPaletteNames turns it into "Old brass".
void KxAIPaletteDialog::addPaletteEntry(const std::string& fileName, Format format) {
    std::string name = fs::path(fileName).stem().string();
    entries.push_back(
        {QbString(paletteLower(name).c_str()), (fs::path(folder) / fileName).string(), format});
}

// Lines of the order file name palettes (lower case, without extension)
// in the order they are listed; the others follow in folder order.
void KxAIPaletteDialog::sortPalettes() {
    const std::string orderName = localString(kOrderFileString);
    if (folder.empty() || orderName.empty()) return;
    std::ifstream in(fs::path(folder) / orderName);
    if (!in) return;
    std::vector<Entry> ordered;
    std::string line;
    while (std::getline(in, line)) {
        // Files with CRLF line ends leave a '\r' on each line, which would defeat the exact
        // comparison below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry& e) { return kxUtf8(e.name) == line; });
        // Unknown names are skipped. So is a repeated name, because its entry has already moved to
        // `ordered`, unless a second file has the same stem, such as a .wrl and an .ot; the repeat
        // then places that one.
        if (it == entries.end()) continue;
        ordered.push_back(std::move(*it));
        entries.erase(it);
    }
    for (Entry& e : entries) ordered.push_back(std::move(e));
    entries = std::move(ordered);
}

// Makes the display name, which is also the name stored in a picked appearance and looked up again
// by findPalette. Changing these rules stops palette names saved earlier from being found.
void KxAIPaletteDialog::cleanupPaletteNames() {
    for (Entry& e : entries) {
        std::string name = kxUtf8(e.name);
        if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
        std::replace(name.begin(), name.end(), '_', ' ');
        e.name = QbString(name.c_str());
    }
}

// Compares the display name exactly, including case; when two entries share a name the first one
// wins. An empty name gives -1.
int KxAIPaletteDialog::findPalette(const QbString& name) const {
    if (name.getLength() == 0) return -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) return int(i);
    return -1;
}

// List positions equal indexes into entries, and onCommand relies on that when it passes the combo
// box's current index to setCurrentPalette.
int KxAIPaletteDialog::getPaletteList() {
    auto& list = control<plui::ComboBox>(kPaletteList);
    list.clearItems();
    for (const Entry& e : entries) list.addItem(kxUtf8(e.name));
    return int(entries.size());
}

// Entry point for the controls and for exchange. Returns 1 if the palette changed; an index that
// is out of range or already current loads nothing, sets the dirty mark to 0 and returns 0.
int KxAIPaletteDialog::setCurrentPalette(int index) {
    if (index >= 0 && index < paletteCount && index != currentPalette) {
        currentPalette = index;
        setCurrentPalette1(index);
        updatePaletteControls();
        return 1;
    }
    KxAIInspector::setDirty(0);
    return 0;
}

// Loads the palette even if it is already current, and drops the selection because an item number
// means nothing in another palette.
void KxAIPaletteDialog::setCurrentPalette1(int index) {
    if (index < 0 || size_t(index) >= entries.size()) return;
    currentPalette = index;
    loadCurrentPalette();
    deselectCurrentItem();
}

void KxAIPaletteDialog::updatePaletteControls() {
    // Without the list control there is nothing to update yet.
    if (child(kPaletteList) == nullptr) return;
    control<plui::ComboBox>(kPaletteList).setCurrent(currentPalette);
    control<plui::SpinButton>(kPaletteSpin).setRange(0, std::max(paletteCount - 1, 0));
}

int KxAIPaletteDialog::setAppearance(KxMetaMgr* meta, const KxAppearance& appearance) {
    setMetaMgr(meta);
    *currentAppearance = appearance;
    // The page is usable when the appearance has something changeable and does not prefer a custom
    // appearance. The controls don't react here; exchange enables or disables them from this
    // value.
    available = currentAppearance->getChangeableFlags() != KxAppearance::NoneSet &&
                        !currentAppearance->prefersCustomAppearance()
                    ? 1
                    : 0;
    return available;
}

// ---- the window ---------------------------------------------------------------

bool KxAIPaletteDialog::onInitDialog() {
    KxCDialog::onInitDialog();
    // Must come before renderArea is set below, because createSceneGraph starts with onDestroy,
    // which nulls that pointer.
    if (createSceneGraph()) loadCurrentPalette();
    plui::Window* placeholder = child(kArea);
    if (placeholder != nullptr) {
        plui::Rect r = placeholder->rect();
        // Makes the area square, so that the even six-way split in itemAt and picture() lines up
        // with the square cells of the scene.
        r.bottom = r.top + r.width();
        auto made = std::make_unique<KxAIPaletteArea>(*this);
        made->setRect(r);
        // The pointer is taken before the move, since addChild receives the unique_ptr; renderArea
        // is a borrowed pointer and owns nothing.
        renderArea = made.get();
        addChild(std::move(made));
        destroyChild(*placeholder);
        // The count must be known before updatePaletteControls, which derives the spin range from
        // it, and before setCurrentPalette, which checks indexes against it.
        paletteCount = getPaletteList();
        updatePaletteControls();
    }
    return true;
}

// Only root and sampleShape hold references. samples lives inside root and sampleGeometry inside
// sampleShape, so both borrowed pointers are nulled along with their owners.
void KxAIPaletteDialog::onDestroy() {
    renderArea = nullptr;
    samples = nullptr;
    if (root != nullptr) root->unref();
    root = nullptr;
    if (sampleShape != nullptr) sampleShape->unref();
    sampleShape = nullptr;
    sampleGeometry = nullptr;
}

plui::Window* KxAIPaletteDialog::area() const { return renderArea; }

bool KxAIPaletteDialog::createSceneGraph() {
    onDestroy();
    SoNode* read = nullptr;
    {
        // The scope covers just this read, as the scene text is in the Ostrel format while the
        // sample shape further down is read through ZvDB.
        ZvDB::OstrelReadingScope ostrel;
        SoInput in;
        in.setBuffer(kPaletteScene, sizeof(kPaletteScene) - 1);
        if (!SoDB::read(&in, read) || read == nullptr) return false;
    }
    root = dynamic_cast<SoSeparator*>(read);
    if (root == nullptr) {
        // A freshly read node has a reference count of zero; the ref and unref pair deletes it.
        read->ref();
        read->unref();
        return false;
    }
    root->ref();
    SoSearchAction search;
    // FALSE limits the search to SoSwitch itself, leaving out derived types. The scene text has
    // one Switch, inside the Array, so the first match is the sample holder.
    search.setType(SoSwitch::getClassTypeId(), FALSE);
    search.apply(root);
    if (search.getPath() == nullptr) return false;
    samples = dynamic_cast<SoSwitch*>(search.getPath()->getTail());

    const std::string shapeName = localString(kSampleShapeString);
    SoInput in;
    // TRUE keeps openFile quiet when the file is missing. The sample shape is optional here:
    // without it sampleGeometry stays null and the function can still succeed.
    if (!folder.empty() && !shapeName.empty() &&
        in.openFile((fs::path(folder) / shapeName).string().c_str(), TRUE)) {
        ZvFileContext context;
        ZvNode* shape = ZvDB::read(&in, &context);
        if (shape != nullptr) {
            shape->ref();
            auto* asShape = dynamic_cast<ZvShape*>(shape);
            auto* geometry =
                asShape ? dynamic_cast<ZvIndexedFaceSet*>(asShape->geometry.getValue()) : nullptr;
            if (geometry != nullptr) {
                sampleShape = asShape;
                // This reference keeps the geometry alive after the local one on `shape` is
                // dropped; sampleGeometry itself is not referenced.
                sampleShape->ref();
                sampleGeometry = geometry;
            }
            shape->unref();
        }
    }
    return samples != nullptr;
}

// Returns a shape with no reference yet; adding it to the switch is what keeps it alive. All
// samples share the one sampleGeometry, and a null material means a new ZvMaterial with its
// default values.
ZvShape* KxAIPaletteDialog::createDefaultShape(ZvMaterial* material) {
    auto* shape = new ZvShape;
    auto* look = new ZvAppearance;
    look->material.setValue(material != nullptr ? material : new ZvMaterial);
    shape->appearance.setValue(look);
    shape->geometry.setValue(sampleGeometry);
    return shape;
}

// Tops the switch up to kSamples children, so that cells beyond the end of a short or unreadable
// palette still show a sample that can be picked.
void KxAIPaletteDialog::fillWithDefaults() {
    while (samples->getNumChildren() < kSamples) samples->addChild(createDefaultShape(nullptr));
}

void KxAIPaletteDialog::loadCurrentPalette() {
    // No scene was built, so there is nowhere to put samples; the later steps use the pointer
    // unchecked.
    if (samples == nullptr) return;
    samples->removeAllChildren();
    if (currentPalette >= 0 && size_t(currentPalette) < entries.size()) {
        const Entry& entry = entries[size_t(currentPalette)];
        if (entry.format == OstrelFormat) {
            loadOstrelPalette(entry);
        } else {
            // Reading a VRML97 palette and its textures can take a moment.
            plui::WaitCursor busy;
            loadVrmlPalette(entry);
        }
    }
    fillWithDefaults();
    if (renderArea != nullptr) renderArea->sceneChanged();
}

// Rows are the group's first six transforms, samples the first six
// transforms of a row that hold one shape each; other children count as
// places but show nothing.
void KxAIPaletteDialog::loadVrmlPalette(const Entry& entry) {
    SoInput in;
    if (entry.path.empty() || !in.openFile(entry.path.c_str(), TRUE)) return;
    ZvFileContext context;
    ZvNode* read = ZvDB::read(&in, &context);
    if (read == nullptr) return;
    read->ref();
    if (auto* group = dynamic_cast<ZvGroup*>(read)) {
        const int rows = std::min(group->getNumChildren(), kSide);
        for (int r = 0; r < rows; ++r) {
            auto* row = dynamic_cast<ZvTransform*>(group->getChild(r));
            // A skipped child uses up one of the six places but leaves no hole in the switch: if
            // child 1 of the first row is not a transform, child 2 becomes sample 1.
            if (row == nullptr) continue;
            const int cells = std::min(row->getNumChildren(), kSide);
            for (int c = 0; c < cells; ++c) {
                auto* cell = dynamic_cast<ZvTransform*>(row->getChild(c));
                if (cell == nullptr || cell->getNumChildren() != 1) continue;
                auto* shape = dynamic_cast<ZvShape*>(cell->getChild(0));
                if (shape == nullptr) continue;
                // The palette supplies just the look; its own geometry is replaced so that all
                // samples have the same form.
                shape->geometry.setValue(sampleGeometry);
                auto* look = dynamic_cast<ZvAppearance*>(shape->appearance.getValue());
                auto* image =
                    look ? dynamic_cast<ZvImageTexture*>(look->texture.getValue()) : nullptr;
                std::string full;
                // Only the first url is examined. When it can be resolved, the full path replaces
                // the whole list, because the node no longer has the palette's folder to resolve
                // against.
                if (image != nullptr && image->url.getNum() > 0 && image->url[0].getLength() > 0 &&
                    buildFullPath(entry.path, image->url[0].getString(), full))
                    image->url.setValue(SbString(full.c_str()));
                samples->addChild(shape);
            }
        }
    }
    // Releases the file's tree; the shapes added to the switch survive through the switch's own
    // references.
    read->unref();
}

void KxAIPaletteDialog::loadOstrelPalette(const Entry& entry) {
    SoNode* read = nullptr;
    {
        ZvDB::OstrelReadingScope ostrel;
        SoInput in;
        if (!in.openFile(entry.path.c_str(), TRUE) || !SoDB::read(&in, read) || read == nullptr)
            return;
    }
    read->ref();
    if (auto* group = dynamic_cast<SoGroup*>(read)) {
        // Takes direct SoMaterial children in order and ignores other nodes, which here use up no
        // place. Stopping at kSamples keeps item numbers within the grid.
        for (int i = 0; i < group->getNumChildren() && samples->getNumChildren() < kSamples; ++i) {
            auto* material = dynamic_cast<SoMaterial*>(group->getChild(i));
            if (material == nullptr) continue;
            auto* converted = new ZvMaterial;
            KxAppearance::convertMaterial(material, converted);
            samples->addChild(createDefaultShape(converted));
        }
    }
    read->unref();
}

bool KxAIPaletteDialog::buildFullPath(const std::string& palettePath, const std::string& url,
                                      std::string& out) {
    const fs::path palette(palettePath);
    // A bare file name gives no folder to resolve against. On each false return `out` is left as
    // it was.
    if (!palette.has_parent_path() || url.empty()) return false;
    // A url with a scheme or an absolute path is not the palette's to place.
    if (url.find(':') != std::string::npos || url.front() == '/' || url.front() == '\\')
        return false;
    std::string relative = url;
    // Backslashes become slashes so that palettes written with Windows separators resolve on other
    // platforms too.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::error_code ec;
    const fs::path full = fs::absolute(palette.parent_path() / relative, ec);
    if (ec) return false;
    // Normalising works on the text alone and never looks at the disk: with palette
    // "/m/a/wood.wrl", the url "..\maps\oak.jpg" becomes "/m/maps/oak.jpg".
    out = full.lexically_normal().string();
    return true;
}

int KxAIPaletteDialog::getSampleCount() const {
    return samples != nullptr ? samples->getNumChildren() : 0;
}

// Returns null for an index outside the switch, including the -1 that stands for no selection;
// pickSelectedItem depends on this.
SoNode* KxAIPaletteDialog::getSample(int item) const {
    if (samples == nullptr || item < 0 || item >= samples->getNumChildren()) return nullptr;
    return samples->getChild(item);
}

// ---- controls -------------------------------------------------------------------

void KxAIPaletteDialog::exchange(plui::Exchange& dx) {
    KxCDialog::exchange(dx);
    for (plui::ControlId id : {kPaletteSpin, kPaletteList, kButton1, kButton2}) dx.prepare(id);
    // Nothing is read back from the controls, because a pick is reported at once through
    // changedCB.
    if (dx.saving()) return;
    const int index = findPalette(currentAppearance->getPaletteName());
    if (index < 0) {
        deselectCurrentItem();
        KxAIInspector::setDirty(0);
    } else {
        // Has to precede selectItem, since a change of palette drops the selection.
        setCurrentPalette(index);
        const int item = currentAppearance->getPaletteItem();
        // An item number outside the grid is turned into "no selection" instead of being kept.
        selectItem(item >= 0 && item < kSamples ? item : -1);
    }
    control<plui::SpinButton>(kPaletteSpin).enable(available != 0);
    control<plui::ComboBox>(kPaletteList).enable(available != 0);
    updatePaletteControls();
    control<plui::PushButton>(kButton1).enable(false);
    control<plui::PushButton>(kButton2).enable(false);
    enable(available != 0);
}

bool KxAIPaletteDialog::onCommand(plui::ControlId id, int code) {
    if (id == kPaletteList && code == plui::code::SelChange) {
        setCurrentPalette(control<plui::ComboBox>(kPaletteList).current());
        return true;
    }
    return KxCDialog::onCommand(id, code);
}

// The up arrow goes to the palette above in the list.
bool KxAIPaletteDialog::onNotify(plui::ControlId id, int code, const plui::NotifyData& data) {
    if (id == kPaletteSpin && code == plui::code::SpinDelta) {
        // From palette 3 a delta of 1 goes to 2. From palette 0 it asks for -1, which
        // setCurrentPalette refuses, so the arrows stop at the ends and don't wrap round.
        setCurrentPalette(currentPalette - data.delta);
        return true;
    }
    return KxCDialog::onNotify(id, code, data);
}

bool KxAIPaletteDialog::userKey(const plui::KeyEvent& event) {
    const bool enter = event.key == plui::Key::Return &&
                       (event.kind == plui::KeyEvent::Down || event.kind == plui::KeyEvent::Char);
    // The base class sees the key first; the focus moves to the viewer afterwards, and Return
    // counts as handled even if the base class ignored it.
    const bool handled = KxCDialog::userKey(event);
    if (enter) sendFocusToApp();
    return handled || enter;
}

void KxAIPaletteDialog::sendFocusToApp() {
    KxApp* app = KxApp::getApp();
    KxDocServices* doc = app != nullptr ? app->getActiveDoc() : nullptr;
    if (doc != nullptr) doc->focusViewer();
}

// ---- mouse and feedback ------------------------------------------------------------

int KxAIPaletteDialog::itemAt(int x, int y, int w, int h) {
    // Expects y counted from the bottom and returns items counted from the top left. In a 300 x
    // 300 area, x = 120 and y = 289 give column int(2.4) = 2 and row int(0.22) = 0, so item 2. The
    // clamp is needed at the edges: y = 0 gives row 6, which becomes 5.
    if (w <= 0 || h <= 0) return -1;
    const int column = std::clamp(int((6.0 * x) / w), 0, kSide - 1);
    const int row = std::clamp(int((6.0 * (h - y)) / h), 0, kSide - 1);
    return row * kSide + column;
}

void KxAIPaletteDialog::findCurrentItem(int x, int y) {
    if (renderArea == nullptr) return;
    const plui::Rect r = renderArea->rect();
    const int item = itemAt(x, y, r.width(), r.height());
    // Mouse moves within one cell cause no repaint.
    if (item != hoverItem) {
        hoverItem = item;
        updateFeedback();
    }
}

void KxAIPaletteDialog::selectItem(int item) {
    if (item == selectedItem) return;
    selectedItem = item;
    updateFeedback();
}

void KxAIPaletteDialog::processAreaMouse(const plui::MouseEvent& event) {
    if (renderArea == nullptr) return;
    // Window pixels run from the top left; the cells count from the bottom.
    const int x = event.at.x;
    // With a height of 300, window row 0 becomes y = 299 and row 299 becomes y = 0.
    const int y = renderArea->rect().height() - 1 - event.at.y;
    switch (event.action) {
        case plui::MouseAction::Move: findCurrentItem(x, y); break;
        case plui::MouseAction::LeftDown:
            // A press can arrive with no move before it, and then the cell is worked out here;
            // otherwise the cell last hovered is the one selected.
            if (hoverItem < 0) findCurrentItem(x, y);
            if (selectedItem != hoverItem) selectItem(hoverItem);
            // Runs even when the sample was already selected, so clicking it again applies it
            // again.
            pickSelectedItem();
            break;
        case plui::MouseAction::Leave:
            hoverItem = -1;
            updateFeedback();
            break;
        default: break;
    }
}

void KxAIPaletteDialog::updateFeedback() {
    // Repaints without marking the samples stale; redraw() is the call that renders them anew.
    if (renderArea != nullptr) renderArea->invalidate();
}

plui::Image KxAIPaletteDialog::picture() {
    if (renderArea == nullptr) return {};
    plui::Image shown = renderArea->scene();
    const int w = shown.width(), h = shown.height();
    if (w <= 0 || h <= 0) return shown;
    // Scaling by w - 1 puts the outermost edges on the last pixel. For a width of 300, cell 0
    // spans 0 to 49, cell 1 starts at 49 and cell 5 ends at 299, so neighbours share an edge.
    const int W = w - 1, H = h - 1;
    // A cell's frame in bottom-left pixels, drawn `thickness` pixels inward.
    auto frame = [&](int item, int thickness) {
        if (item < 0 || item >= kSamples) return;
        const int r = item / kSide, c = item % kSide;
        const int x0 = c * W / 6, x1 = (c + 1) * W / 6;
        const int y0 = (5 - r) * H / 6, y1 = (6 - r) * H / 6;
        auto put = [&](int x, int y) {
            const int top = h - 1 - y;
            if (shown.contains(x, top)) shown.setPixel(x, top, kPaletteFrameColour);
        };
        for (int t = 0; t < thickness; ++t) {
            for (int x = x0; x <= x1; ++x) {
                put(x, y0 + t);
                put(x, y1 - t);
            }
            for (int y = y0; y <= y1; ++y) {
                put(x0 + t, y);
                put(x1 - t, y);
            }
        }
    };
    // The hover frame is one pixel thick and left out on the selected cell. The selected frame is
    // two pixels thick and drawn last, so it covers the shared edge between neighbours.
    if (hoverItem != selectedItem) frame(hoverItem, 1);
    frame(selectedItem, 2);
    return shown;
}

void KxAIPaletteDialog::redraw() {
    if (renderArea == nullptr) return;
    renderArea->sceneChanged();
}

// ---- picking -----------------------------------------------------------------------

void KxAIPaletteDialog::pickSelectedItem() {
    auto* shape = dynamic_cast<ZvShape*>(getSample(selectedItem));
    auto* look = shape ? dynamic_cast<ZvAppearance*>(shape->appearance.getValue()) : nullptr;
    if (look == nullptr) return;
    KxAppearance& picked = *pickedAppearance;
    // The object is reused between picks, so it is reset first to keep values of the previous
    // sample from leaking into this one.
    picked = KxAppearance();
    picked.setAppearance(*look, 1);
    picked.setLit(1);
    picked.addGradientSupported(KxAppearance::HorizontalGradient);
    picked.setGradientType(KxAppearance::NoGradient);
    picked.setPage(KxAppearance::PALETTE_PAGE);
    // The name and item stored here are what exchange reads from an appearance to find the palette
    // and select the sample again.
    picked.setPaletteName(entries[size_t(currentPalette)].name);
    picked.setPaletteItem(selectedItem);

    // Noted before setPasteFlags, which is given the current appearance and may take UrlSet away;
    // comparing before and after shows whether the texture was dropped.
    const bool textured = (picked.getChangeableFlags() & KxAppearance::UrlSet) != 0 &&
                          picked.getUrlFile().getLength() > 0;
    picked.setPasteFlags(*currentAppearance, KxAppearance::AllSet, 0);
    if (textured && (picked.getChangeableFlags() & KxAppearance::UrlSet) == 0) {
        KxErrorMgr::postErrorMessage(QbString("assetkit"), kNoTextureMessage, nullptr, 0);
        // Leaves before the callback, so a sample whose texture can't be applied changes nothing,
        // although its cell stays selected.
        return;
    }
    // The callback gets a reference to the page's own object, which the next pick overwrites; a
    // receiver that needs it longer must copy it.
    if (changedCB != nullptr) changedCB(changedData, picked);
    sendFocusToApp();
}
