/*
 * Draws the bound background as a coloured sky sphere, up to six textured panorama faces, or one
 * flat colour. Face images are decoded on the fetcher's thread and become textures on the manager
 * thread, while the colour fields become a table of bands by elevation and then a sphere mesh.
 * prepareRender assembles the parts whenever prepared_ is false, which field changes and new
 * textures cause. The render objects belong to the renderer noted in madeFor_; the bands and the
 * fetched files do not, so the objects can be made again for another renderer.
 */
#include <playercore/YpBackground.h>

#include "render/RotationPart.h"

#include "NodeLog.h"
#include "render/ImageApi.h"

#include <playercore/YpBindStacks.h>
#include <playercore/YpCamera.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpFetch.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpTransactionSource.h>
#include <playercore/YpUrlFetch.h>

#include <renderutil/TeskBackground.h>
#include <renderutil/TeskDataArray.h>
#include <renderutil/TeskFaceSet.h>
#include <renderutil/TeskFactory.h>
#include <renderutil/TeskMaterial.h>
#include <renderutil/TeskTexture.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace {
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.14159265f;
// The sky sphere's longitudes.
constexpr int kSegments = 16;
// The depth range the background object draws in.
constexpr float kBackgroundNear = 0.001f;
constexpr float kBackgroundFar = 2.0f;

constexpr uint32_t kMsgReadFailed = 0xC00004FF;
constexpr uint32_t kMsgNoRenderer = 0xC0000500;
constexpr uint32_t kMsgTextureFailed = 0xC0000501;

using Band = YpBackground::Band;

// The url field of each face, in face order.
constexpr int kFaceFields[YpBackground::kNumFaces] = {
    YpBackground::kFrontUrl, YpBackground::kBottomUrl, YpBackground::kBackUrl,
    YpBackground::kLeftUrl,  YpBackground::kRightUrl,  YpBackground::kTopUrl};

Band band(float elevation, const float* c) { return Band{elevation, {c[0], c[1], c[2]}}; }

Band meanBand(float elevation, const float* a, const float* b) {
    return Band{elevation, {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2}};
}

bool sameColour(const float* a, const float* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// An edge never lies below the one before it, nor above the zenith.
float clampEdge(float e, const std::vector<Band>& bands) {
    // Ground angles 1.0 and 0.5 give edges at -0.571 and -1.071; the second is raised to -0.571.
    // The two entries then share an elevation, which buildSphere draws as a sharp change of
    // colour.
    if (!bands.empty() && e < bands.back().elevation) return bands.back().elevation;
    return e > kHalfPi ? kHalfPi : e;
}

// The ground from the nadir up; the elevation where the ground ends.
float addGround(std::vector<Band>& bands, const float* colors, int count, const float* angles,
                float& smallest) {
    // Without ground colours the ground ends at the nadir and adds no entry, so the sky reaches
    // all the way down.
    if (count < 1) return -kHalfPi;
    bands.push_back(band(-kHalfPi, colors));
    for (int i = 1; i < count; ++i) {
        // Ground angles count up from the nadir, and colour i belongs to angle i - 1, since colour
        // 0 sits at the nadir itself. An angle of 1.309 gives an elevation of about -0.262.
        const float e = clampEdge(angles[i - 1] - kHalfPi, bands);
        smallest = std::min(smallest, std::fabs(e));
        bands.push_back(band(e, colors + 3 * i));
    }
    return bands.back().elevation;
}

// The sky from where the ground ends (groundTop) to the zenith.
void addSky(std::vector<Band>& bands, const float* colors, int count, const float* angles,
            float groundTop, float& smallest) {
    const float f = groundTop;
    // Sky angles count down from the zenith while the table runs upwards. Colour j lies at
    // edge(j), and the entries are therefore added from the last visible colour back to colour 0.
    auto edge = [&](int j) { return std::clamp(kHalfPi - angles[j - 1], -kHalfPi, kHalfPi); };
    // The first sky edge below the ground's end.
    int j = 1;
    while (j < count && !(edge(j) < f)) ++j;
    const float below = j < count ? edge(j) : 0;
    const float above = j > 1 ? edge(j - 1) : kHalfPi;
    float c[3] = {colors[3 * (j - 1)], colors[3 * (j - 1) + 1], colors[3 * (j - 1) + 2]};
    float k = count >= 2 ? kHalfPi - angles[count - 2] : kHalfPi;
    // No sky edge lies below the ground's end, so the last sky colour fills the space up to its
    // own edge. With two colours, angle 1.0 and no ground, colour 1 runs from -1.571 to 0.571 and
    // then blends into colour 0 at the zenith.
    if (count < 2 || (j == count && k > f)) bands.push_back(band(f, colors + 3 * (j - 1)));
    if (j < count) {
        if (std::fabs(below - f) < 0.00001f) {
            if (!bands.empty()) bands.back().elevation = below;
            ++j;
            std::copy(colors + 3 * (j - 1), colors + 3 * j, c);
        } else {
            // The sky's colour where the ground ends.
            const float t = (f - above) / (below - above);
            // With sky angles 1.0 and 2.0 the edges are 0.571 and -0.429. A ground ending at 0
            // gives t = 0.571, so the sky starts there with 43% of colour 1 and 57% of colour 2.
            for (int i = 0; i < 3; ++i)
                c[i] = colors[3 * (j - 1) + i] + (colors[3 * j + i] - colors[3 * (j - 1) + i]) * t;
            k = f;
        }
    }
    bands.push_back(band(k, c));
    for (int v = 1; v < j; ++v) {
        // This walks back from colour j - 1 to colour 1, which is upwards in elevation. The first
        // step may repeat the entry just added; that costs no ring, because buildSphere skips
        // equal elevations.
        const float e = clampEdge(kHalfPi - angles[j - 1 - v], bands);
        smallest = std::min(smallest, std::fabs(e));
        bands.push_back(band(e, colors + 3 * (j - v)));
    }
    // An edge that already reaches the zenith closes the table; otherwise colour 0 is added there.
    if (!(j >= 2 && bands.back().elevation >= kHalfPi)) bands.push_back(band(kHalfPi, colors));
}

// Without an edge within a radian of the horizon, the horizon gets an
// entry of its own.
void addHorizon(std::vector<Band>& bands, float smallest) {
    // smallest is the distance from the horizon to the nearest edge, and stays at 1e30 when no
    // edge was recorded. One sky colour over a ground whose angle is pi leaves entries at the two
    // poles only, where the sphere's rings have no radius; the entry at 0 gives it a ring with
    // width.
    if (!(smallest > 1.0f)) return;
    for (size_t k = 1; k < bands.size(); ++k) {
        const Band& a = bands[k - 1];
        const Band& b = bands[k];
        if (!(a.elevation < 0 && 0 < b.elevation)) continue;
        // t is the horizon's share of the way from a to b. For entries at -1.571 and 1.2 it is
        // 1.571 / 2.771, or about 0.57.
        const float t = -a.elevation / (b.elevation - a.elevation);
        Band h{0, {}};
        for (int i = 0; i < 3; ++i) h.colour[i] = a.colour[i] + (b.colour[i] - a.colour[i]) * t;
        bands.insert(bands.begin() + long(k), h);
        return;
    }
}

template <class F>
F* classFieldOf(const YpNode* node, int k) {
    // The cast is unchecked, so F must match the type that nodeClass declares for field k.
    return static_cast<F*>(node->currentClassField(k));
}
}  // namespace

// Fetches one face's url list and decodes the image on the fetcher's thread;
// the image goes to the manager thread, where the Background (while it
// lives) makes the face's texture. The fetched file is kept, so the texture
// can be made again for another renderer. Reference counted apart from the
// node, so a fetch that ends while the node goes finds it still there.
class YpBackground::FaceLoader : public YpFetchAuditor,
                                 public YpTransactionSource,
                                 public YpRefCount {
public:
    FaceLoader(YpBackground* node, YpExecutionContext* scene, int face)
        : node_(node), scene_(scene), face_(face) {}
    ~FaceLoader() override {
        if (urlFetch_) urlFetch_->unref();
        keep(nullptr);
    }

    void start(const YpString* urls, int count, int baseUrlIndex) {
        urlFetch_ = new YpUrlFetch(scene_, this, urls, count, "", baseUrlIndex);
        urlFetch_->ref();
        urlFetch_->start();
    }
    // The node lets the face go (manager thread): nothing reaches it any more.
    void close() {
        // handleCall tests node_, so a call that still arrives after this makes no texture.
        node_ = nullptr;
        if (urlFetch_) urlFetch_->close();
        abortAll();
    }

    int fetchStarted(YpFetch* fetch) override {
        // An image announced as a world would be refused for lack of a
        // VRML header.
        if (fetch->getMimeType() == "model/vrml") fetch->setMimeType("image");
        return 1;
    }

    int fetchDone(int failed, YpFetch* fetch) override {
        if (failed) return 0;
        ref();  // alive for the call, whatever the node does meanwhile
        // The file is kept before decoding and let go again if decoding fails, so what decodeKept
        // finds has been read successfully once.
        keep(fetch);
        auto image = std::make_unique<YpImage>(YpRenderBottomUp);
        int accepted = 0;
        if (ypReadImageFile(*image, fetch->getFileName().getString()) != YpSuccess) {
            keep(nullptr);
            nodeError(kMsgReadFailed, "Error reading image");
        } else {
            {
                // ready_ passes from the fetcher's thread to the manager thread. Decoding is done
                // outside the lock, which covers just the move.
                std::lock_guard<std::mutex> lock(mutex_);
                ready_ = std::move(image);
            }
            // Handed over, not waited for: the manager thread may be the one
            // taking the node away.
            YpTransactionManager* manager = scene_ ? scene_->getTransactionManager() : nullptr;
            accepted = ypFailed(submitCall(manager, 0, 0)) ? 0 : 1;
        }
        unref();
        return accepted;
    }

    int fetchAbandoned() override { return 1; }

    int handleCall(uint32_t) override {
        std::unique_ptr<YpImage> image;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The move leaves ready_ empty, so a further call without a new image does nothing.
            image = std::move(ready_);
        }
        YpRenderAction* action = scene_ ? scene_->getRenderAction() : nullptr;
        return node_ && image && node_->makeFaceTexture(face_, image.get(), action);
    }

    // The kept file decoded again; null when none is kept or it no longer
    // decodes (then it is let go).
    std::unique_ptr<YpImage> decodeKept() {
        YpFetch* kept = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The reference is taken under the lock; otherwise keep on another thread could
            // release the file between reading the pointer and using it.
            if (kept_) kept_->ref();
            kept = kept_;
        }
        if (!kept) return nullptr;
        auto image = std::make_unique<YpImage>(YpRenderBottomUp);
        const bool read = ypReadImageFile(*image, kept->getFileName().getString()) == YpSuccess;
        kept->unref();
        if (read) return image;
        keep(nullptr);
        nodeError(kMsgReadFailed, "Error reading image");
        return nullptr;
    }

private:
    void keep(YpFetch* fetch) {
        // The new file is referenced before the old one is let go, so passing the same file twice
        // is harmless. The old one is released after the lock is dropped, which keeps its cleanup
        // out of the locked section.
        if (fetch) fetch->ref();
        YpFetch* old = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            old = kept_;
            kept_ = fetch;
        }
        if (old) old->unref();
    }

    YpBackground* node_;  // manager thread only
    YpExecutionContext* scene_;
    int face_;
    YpUrlFetch* urlFetch_ = nullptr;
    std::mutex mutex_;
    YpFetch* kept_ = nullptr;
    std::unique_ptr<YpImage> ready_;
};

const YpNodeClass& YpBackground::nodeClass() {
    static const YpNodeClass c("YpBackground", ypNodeClassGuid(0x47), &YpBindableNode::nodeClass(),
                               {
                                   {"groundAngle", kYpMFFloat, kYpKindExposedField, nullptr},
                                   {"groundColor", kYpMFColor, kYpKindExposedField, nullptr},
                                   {"backUrl", kYpMFString, kYpKindExposedField, nullptr},
                                   {"bottomUrl", kYpMFString, kYpKindExposedField, nullptr},
                                   {"frontUrl", kYpMFString, kYpKindExposedField, nullptr},
                                   {"leftUrl", kYpMFString, kYpKindExposedField, nullptr},
                                   {"rightUrl", kYpMFString, kYpKindExposedField, nullptr},
                                   {"topUrl", kYpMFString, kYpKindExposedField, nullptr},
                                   {"skyAngle", kYpMFFloat, kYpKindExposedField, nullptr},
                                   {"skyColor", kYpMFColor, kYpKindExposedField, "0 0 0"},
                               });
    return c;
}

YpNode* YpBackground::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpBackground>(block, type, scene);
}

YpNode* createYpBackground(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpBackground::create(block, type, scene);
}

YpBackground::YpBackground(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpBindableNode(block, type, scene), baseUrlIndex_(scene ? scene->getBaseURLIndex() : -1) {
    registerBindType(YpBindStacks::kBackground, "Background");
}

YpBackground::~YpBackground() {
    for (int face = 0; face < kNumFaces; ++face) stopFace(face);
    releaseRenderObjects();
}

const YpGuid& YpBackground::getTypeGuid() const { return nodeClass().getGuid(); }

void YpBackground::initialize(YpExecutionContext* scene) {
    YpBindableNode::initialize(scene);
    for (int face = 0; face < kNumFaces; ++face) startFace(face);
}

// ---- the panorama faces

void YpBackground::startFace(int face) {
    auto* urls = classFieldOf<YpMFString>(this, kFaceFields[face]);
    // A face with an empty url list gets no loader, and rebuildFacesFromFiles passes over it for
    // that reason.
    if (urls->getCount() == 0 || !getScene()) return;
    FaceLoader* loader = new FaceLoader(this, getScene(), face);
    // This reference belongs to the node, and stopFace gives it back.
    loader->ref();
    faces_[face].loader = loader;
    loader->start(urls->getValues(), urls->getCount(), baseUrlIndex_);
}

// The texture counts are not updated here, so a caller that goes on using the node must follow
// with recountFaces, as eventInChanged does.
void YpBackground::stopFace(int face) {
    releaseFaceObjects(face);
    if (FaceLoader* loader = faces_[face].loader) {
        loader->close();
        loader->unref();
    }
    faces_[face].loader = nullptr;
}

void YpBackground::releaseFaceObjects(int face) {
    PanoramaFace& f = faces_[face];
    for (TeskObject* o : {static_cast<TeskObject*>(f.texture), static_cast<TeskObject*>(f.material),
                          static_cast<TeskObject*>(f.geometry)})
        if (o) o->release();
    f.texture = nullptr;
    f.material = nullptr;
    f.geometry = nullptr;
    f.hasAlpha = false;
}

// The new texture and material are both made before the face's old objects are released, so a
// failure in making them leaves the old picture in place. Success clears prepared_ through
// recountFaces and asks for a redraw.
bool YpBackground::makeFaceTexture(int face, YpImage* image, YpRenderAction* action) {
    if (!action) {
        nodeError(kMsgNoRenderer, "No renderer set when adding background texture.");
        return false;
    }
    // Objects of another renderer belong to it.
    if (object_ && madeFor_ != action->getRenderContext()) forgetRenderObjects();
    TeskTexture* texture = action->createTexture(image);
    TeskFactory* factory = action->getFactory();
    auto* material =
        texture && factory ? static_cast<TeskMaterial*>(factory->create(TESK_MATERIAL)) : nullptr;
    if (!material) {
        if (texture) texture->release();
        nodeError(kMsgTextureFailed, "Error adding texture.");
        return false;
    }
    material->setTexture(texture);
    releaseFaceObjects(face);
    PanoramaFace& f = faces_[face];
    f.texture = texture;
    f.material = material;
    // An alpha channel matters to prepareRender: it keeps the sphere behind the faces even when
    // all six have a texture.
    f.hasAlpha = image->getComponents() == 2 || image->getComponents() == 4;
    madeFor_ = action->getRenderContext();
    recountFaces(action);
    if (getScene()) getScene()->requestRedraw(0);
    return true;
}

// Faces with a texture are counted, and get the cube face they are drawn on.
void YpBackground::recountFaces(YpRenderAction* action) {
    prepared_ = false;
    texturedFaces_ = 0;
    facesWithAlpha_ = false;
    for (int face = 0; face < kNumFaces; ++face) {
        PanoramaFace& f = faces_[face];
        if (!f.texture) continue;
        ++texturedFaces_;
        if (f.hasAlpha) facesWithAlpha_ = true;
        // The geometry depends on the face number, not on the image, so a recount makes it just
        // where it is missing.
        if (!f.geometry && action) f.geometry = action->createPanoramaFace(face);
    }
}

// Faces whose objects went with a renderer are made again from their kept
// files.
void YpBackground::rebuildFacesFromFiles(YpRenderAction* action) {
    for (int face = 0; face < kNumFaces; ++face) {
        PanoramaFace& f = faces_[face];
        // Faces that still have their texture are passed over, so a rebuild after a mere colour
        // change decodes nothing for them.
        if (f.texture || !f.loader) continue;
        if (std::unique_ptr<YpImage> image = f.loader->decodeKept())
            makeFaceTexture(face, image.get(), action);
    }
}

// ---- the band table

std::vector<Band> YpBackground::buildBands(const float* skyColors, int skyCount,
                                           const float* skyAngles, int skyAngleCount,
                                           const float* groundColors, int groundCount,
                                           const float* groundAngles, int groundAngleCount) {
    // Returns the colours in drawing order from the nadir upwards. A table with a single entry
    // means one flat colour, which prepareRender sets on the background object without a sphere.
    static const float kBlack[3] = {0, 0, 0};
    int s = std::max(skyCount, 0), g = std::max(groundCount, 0);
    const int sa = std::max(skyAngleCount, 0), ga = std::max(groundAngleCount, 0);
    const int total = s + g;
    // Colours beyond one more than the angles are ignored.
    if (s > 1 && s > sa + 1) s = sa + 1;
    if (g > 1 && g > ga + 1) g = ga + 1;
    if (total == 0) return {band(0, kBlack)};
    if (total == 1) return {band(0, s >= 1 ? skyColors : groundColors)};
    if (s == 0 && g == 2 && sameColour(groundColors, groundColors + 3))
        return {band(0, groundColors)};
    // A single ground colour has no angle and would colour nothing but the nadir point, so it is
    // dropped beside a one-coloured sky.
    if ((s == 1 && g <= 1) || (s == 2 && g <= 1 && sameColour(skyColors, skyColors + 3)))
        return {band(0, skyColors)};
    // Two colours over a whole hemisphere or more: a gradient through their
    // mean at the horizon.
    if (s == 0 && g == 2 && ga >= 1 && groundAngles[0] >= kPi)
        return {band(-kHalfPi, groundColors), meanBand(0, groundColors, groundColors + 3),
                band(kHalfPi, groundColors + 3)};
    // Sky colours black and white with an angle of pi give white at the nadir, 0.5 grey at the
    // horizon and black at the zenith.
    if (s == 2 && g == 0 && sa >= 1 && skyAngles[0] >= kPi)
        return {band(-kHalfPi, skyColors + 3), meanBand(0, skyColors, skyColors + 3),
                band(kHalfPi, skyColors)};
    std::vector<Band> bands;
    bands.reserve(size_t(total) + 2);
    float smallest = 1e30f;
    // The ground goes first because its end decides where the sky starts. A ground that reaches
    // the zenith leaves no room for sky entries.
    const float groundTop = addGround(bands, groundColors, g, groundAngles, smallest);
    if (s >= 1 && groundTop < kHalfPi) addSky(bands, skyColors, s, skyAngles, groundTop, smallest);
    addHorizon(bands, smallest);
    return bands;
}

void YpBackground::makeBands() {
    auto* sky = classFieldOf<YpMFColor>(this, kSkyColor);
    auto* skyAngle = classFieldOf<YpMFFloat>(this, kSkyAngle);
    auto* ground = classFieldOf<YpMFColor>(this, kGroundColor);
    auto* groundAngle = classFieldOf<YpMFFloat>(this, kGroundAngle);
    bands_ = buildBands(sky->getValues(), sky->getCount(), skyAngle->getValues(),
                        skyAngle->getCount(), ground->getValues(), ground->getCount(),
                        groundAngle->getValues(), groundAngle->getCount());
}

void YpBackground::dropBands() {
    // An empty table is what makes prepareRender call makeBands, and the cleared flag makes
    // buildSphere fill its arrays again. The render objects themselves stay and are reused.
    bands_.clear();
    sphereBuilt_ = false;
}

// ---- the sky sphere

// Rings of 16 vertices from the nadir up, one per rise in elevation; each
// pair of rings joined by triangles in the colours of their entries.
bool YpBackground::buildSphere(YpRenderAction* action) {
    if (sphereBuilt_) return true;
    TeskFactory* factory = action->getFactory();
    if (!factory) return false;
    if (!sphere_) sphere_ = static_cast<TeskFaceSet*>(factory->create(TESK_FACE_SET));
    if (!sphereCoords_)
        sphereCoords_ = static_cast<TeskCoordArray*>(factory->create(TESK_COORD_ARRAY));
    if (!sphereColours_)
        sphereColours_ = static_cast<TeskColorArray*>(factory->create(TESK_COLOR_ARRAY));
    if (!sphere_ || !sphereCoords_ || !sphereColours_) return false;
    colours_.clear();
    for (const Band& b : bands_) colours_.insert(colours_.end(), b.colour, b.colour + 3);
    // Ring 0 is sixteen copies of (0, -1, 0). Repeating the nadir lets the lowest strip use the
    // same index pattern as the others.
    vertices_.assign(3 * kSegments, 0);
    for (int u = 0; u < kSegments; ++u) vertices_[size_t(3 * u + 1)] = -1;
    coordIndex_.clear();
    colourIndex_.clear();
    int ring = 0;  // rings above the nadir
    int w = 0;
    for (size_t b = 1; b < bands_.size(); ++b) {
        const float phi = bands_[b].elevation;
        // An entry at the same elevation as the one before adds no ring, but w still moves on to
        // it. With entries at -pi/2, 0, 0 and pi/2, the upper strip runs from colour 2 to colour 3
        // and meets colour 1 in a sharp line at the horizon.
        if (phi > bands_[b - 1].elevation) {
            ++ring;
            for (int u = 0; u < kSegments; ++u) {
                // The angle is negative, so the ring starts on +X and passes -Z at u = 4. The
                // order of the corners below goes with this direction, and reversing one alone
                // would turn the triangles over.
                const float theta = -float(u) * kPi / 8;
                vertices_.push_back(std::cos(phi) * std::cos(theta));
                vertices_.push_back(std::sin(phi));
                vertices_.push_back(std::cos(phi) * std::sin(theta));
            }
            const int below = kSegments * (ring - 1), above = kSegments * ring;
            for (int u = 0; u < kSegments; ++u) {
                // The last segment joins back to the first: u = 15 gives next = 0.
                const int next = (u + 1) % kSegments;
                // Two triangles fill the gap between neighbouring vertices of two rings. For ring
                // 1 and u = 0 they are 0, 16, 1 and 17, 1, 16.
                const int corners[6] = {below + u,    above + u,    below + next,
                                        above + next, below + next, above + u};
                // These entries run parallel to corners: lower vertices take colour w and upper
                // ones colour b, so the two lists must be changed together.
                const int bands[6] = {w, int(b), w, int(b), w, int(b)};
                for (int t = 0; t < 2; ++t) {
                    for (int i = 0; i < 3; ++i) {
                        coordIndex_.push_back(corners[3 * t + i]);
                        colourIndex_.push_back(bands[3 * t + i]);
                    }
                    // -1 ends a triangle, in the colour list as well as in the vertex list, which
                    // keeps both at the same length.
                    coordIndex_.push_back(-1);
                    colourIndex_.push_back(-1);
                }
            }
        }
        w = int(b);
    }
    sphereColours_->setData(colours_.data(), int32_t(bands_.size()));
    sphereCoords_->setData(vertices_.data(), int32_t(vertices_.size() / 3));
    sphere_->setCoordIndex(coordIndex_.data(), int32_t(coordIndex_.size()));
    sphere_->setColorIndex(colourIndex_.data(), int32_t(colourIndex_.size()));
    sphere_->setColors(sphereColours_);
    sphere_->setCoords(sphereCoords_);
    sphere_->setFlags(31, 31);
    sphereBuilt_ = true;
    return true;
}

// ---- the render object

TeskBackground* YpBackground::prepareRender(YpRenderAction* action) {
    if (!action) return nullptr;
    // Objects made for another renderer belong to it.
    if (object_ && madeFor_ != action->getRenderContext()) forgetRenderObjects();
    if (!object_) {
        TeskFactory* factory = action->getFactory();
        object_ =
            factory ? static_cast<TeskBackground*>(factory->create(TESK_BACKGROUND)) : nullptr;
        if (!object_) return nullptr;
        madeFor_ = action->getRenderContext();
        prepared_ = false;
    }
    // Turns with the camera, not with its position.
    YpCamera* camera = action->getCamera();
    camera->updateMatrices();
    KqrMatrix turn = camera->getWorldToEyeMatrix();
    turn[3][0] = turn[3][1] = turn[3][2] = 0;
    object_->setMatrix((orientation_ * turn).getValue());
    // The matrix above is set on each call, because the camera can turn while the contents stay
    // the same. What follows runs only after a change.
    if (prepared_) return object_;
    rebuildFacesFromFiles(action);
    // This must come after the rebuild, since makeFaceTexture clears prepared_ through
    // recountFaces and the contents would otherwise be assembled again on the next call.
    prepared_ = true;
    if (bands_.empty()) makeBands();
    const bool none = texturedFaces_ == 0;
    // Six opaque faces hide the sphere, so it is left out; a missing face or one with alpha lets
    // it show through.
    bool sphere = texturedFaces_ < kNumFaces || facesWithAlpha_ || none;
    object_->reset(kBackgroundNear, kBackgroundFar);
    // One colour needs no mesh: it is set on the object itself, and textured faces, if there are
    // any, are still added over it.
    if (bands_.size() == 1) {
        object_->setColor(bands_[0].colour);
        if (none) return object_;
        sphere = false;
    }
    // The background draws its last entry first: the sphere goes behind the
    // faces.
    for (const PanoramaFace& f : faces_)
        if (f.geometry) object_->addFaceSet(f.geometry, f.material);
    // If the sphere cannot be built, the faces are drawn without it. It gets no material, as its
    // colours come from its own colour array.
    if (sphere && buildSphere(action)) object_->addFaceSet(sphere_, nullptr);
    return object_;
}

// The band table and the loaders with their kept files survive this, so the next prepareRender can
// make everything again.
void YpBackground::releaseRenderObjects() {
    for (TeskObject* o :
         {static_cast<TeskObject*>(object_), static_cast<TeskObject*>(sphere_),
          static_cast<TeskObject*>(sphereCoords_), static_cast<TeskObject*>(sphereColours_)})
        if (o) o->release();
    object_ = nullptr;
    sphere_ = nullptr;
    sphereCoords_ = nullptr;
    sphereColours_ = nullptr;
    prepared_ = false;
    sphereBuilt_ = false;
    for (int face = 0; face < kNumFaces; ++face) releaseFaceObjects(face);
    texturedFaces_ = 0;
    facesWithAlpha_ = false;
}

// The renderer these were made for is gone: releasing them would call into
// a library that may be unloaded.
void YpBackground::forgetRenderObjects() {
    object_ = nullptr;
    sphere_ = nullptr;
    sphereCoords_ = nullptr;
    sphereColours_ = nullptr;
    prepared_ = false;
    sphereBuilt_ = false;
    // hasAlpha may keep its old value: recountFaces reads it only for a face with a texture, and
    // makeFaceTexture sets it anew with that texture.
    for (PanoramaFace& f : faces_) {
        f.texture = nullptr;
        f.material = nullptr;
        f.geometry = nullptr;
    }
    texturedFaces_ = 0;
    facesWithAlpha_ = false;
}

// ---- node slots

int YpBackground::eventInChanged(int fieldIndex) {
    prepared_ = false;
    for (int k : {kGroundAngle, kGroundColor, kSkyAngle, kSkyColor}) {
        if (fieldIndex != classFieldIndex(k)) continue;
        dropBands();
        // contentFlags_ is nonzero only while the background is bound; an unbound one notes the
        // change and asks for no redraw.
        if (contentFlags_ && getScene()) getScene()->requestRedraw(0);
        return 1;
    }
    for (int face = 0; face < kNumFaces; ++face) {
        if (fieldIndex != classFieldIndex(kFaceFields[face])) continue;
        stopFace(face);
        startFace(face);
        // stopFace has just dropped the old texture, so the counts are corrected at once and the
        // sphere can fill the gap. The new image arrives later through handleCall.
        recountFaces(getScene() ? getScene()->getRenderAction() : nullptr);
        if (contentFlags_ && getScene()) getScene()->requestRedraw(0);
        return 1;
    }
    return YpBindableNode::eventInChanged(fieldIndex);
}

void YpBackground::traverseFlagged(YpRenderAction* action, uint32_t mask) {
    if (!(mask & contentFlags_) || !action) return;
    // The rotation is taken again when a transform on the way here changed, or when onBound has
    // marked the stored one as out of date.
    if (orientationValid_ && !action->getTransformChanged()) return;
    orientation_ = ypRotationPart(action->getMatrix());
    orientationValid_ = true;
}

void YpBackground::invalidateCache() {
    releaseRenderObjects();
    prepared_ = false;
    sphereBuilt_ = false;
}

int YpBackground::onBound(int reason) {
    if (!isLive()) {
        contentFlags_ = 0;
        childChanged(0, this);
        return 0;
    }
    YpRenderAction* action = getScene() ? getScene()->getRenderAction() : nullptr;
    if (object_ && (!action || madeFor_ != action->getRenderContext())) {
        // The pointers are forgotten first because invalidateCache releases whatever is still set,
        // and these objects belong to a renderer that is no longer in use.
        forgetRenderObjects();
        invalidateCache();
    }
    contentFlags_ = kBoundFlag;
    // The transforms may have changed while the node was unbound and traverseFlagged skipped it,
    // so the next pass must read the matrix even if nothing changes then.
    orientationValid_ = false;
    YpBindableNode::onBound(reason);
    childChanged(0, this);
    return 1;
}

void YpBackground::onUnbound(int reason) {
    // The flags are cleared before childChanged, so whatever it reaches already sees the
    // background as unbound.
    contentFlags_ = 0;
    YpBindableNode::onUnbound(reason);
    childChanged(0, this);
}
