#pragma once
// The VRML97 Sound: places the audio of an AudioClip or MovieTexture in the
// world. The source's sound renderer reaches it from the media core; every
// frame in which the sound or the viewer moved it hands the renderer a gain
// from the ellipsoid model and a left-right pan from the eye.

#include <playercore/YpNode.h>
#include <playercore/YpPostCascadeCall.h>

#include <mediacore/MvSoundNodeNotifier.h>

#include <portmath/KqrMatrix.h>
#include <portmath/KqrVec3f.h>

#include <atomic>
#include <mutex>

class MvSoundRenderer;
class MvVrmlSupport;
class YpNodeClass;

class YpSound : public YpNode, public MvSoundNodeNotifier {
public:
    enum {
        kDirection,
        kIntensity,
        kLocation,
        kMaxBack,
        kMaxFront,
        kMinBack,
        kMinFront,
        kPriority,
        kSource,
        kSpatialize
    };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpSound(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpSound() override;

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    void eventInPending(int fieldIndex) override;
    // Changes take effect after the cascade.
    int eventInChanged(int fieldIndex) override;
    uint32_t getContentFlags() override { return 2; }
    // The per-frame update of position, gain and pan.
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    void setLive(int flag) override;
    int isLive() override;

    // Media core thread: the source's renderer, or null when it goes.
    void rendererChanged(MvSoundRenderer* renderer) override;

    // The VRML97 ellipsoid model: 1 inside the minimum ellipsoid, 0 outside
    // the maximum one, linear between, for a listener in world coordinates.
    float attenuation(const KqrVec3f& listener);
    // -1 left, 0 ahead or behind, +1 right, for a point in local coordinates
    // seen with the last view matrix.
    float panFor(const KqrVec3f& point);

private:
    struct Ellipse {
        float a = 0, b2 = 0, c = 0;
        float front = 0, back = 0;
    };
    YpResult runPostCascade();
    void copyFields();
    void connectSource();
    void disconnectSource();
    float clampIntensity(float value);
    // Under renderMutex_: what the renderer is given.
    void sendGainLocked(bool enabled);
    void sendPanLocked();
    bool liveLocked() const { return liveCount_ > 0; }
    float distanceToSurface(const Ellipse& e, float x, float y) const;

    YpPostCascadeMember<YpSound> postCascade_;
    // Pairs eventInChanged with the post-cascade work.
    std::mutex mutex_;
    int pendingChanges_ = 0;
    bool workScheduled_ = false;

    MvVrmlSupport* support_ = nullptr;
    YpNode* heldSource_ = nullptr;  // referenced until the cascade ends

    // Everything the renderer is given and the renderer itself: the media
    // core hands the renderer over on its own thread while frames use it.
    mutable std::mutex renderMutex_;
    int state_ = 1;  // 0 no usable source, 1 no renderer yet, 2 renderer present
    MvSoundRenderer* renderer_ = nullptr;
    float minFront_ = 1, minBack_ = 1, maxFront_ = 10, maxBack_ = 10;
    KqrVec3f direction_{0, 0, 1};
    KqrVec3f location_;
    KqrVec3f worldLocation_;
    float intensity_ = 1;
    float priority_ = 0;
    int spatialize_ = 1;
    KqrMatrix modelMatrix_;
    KqrMatrix inverseModelMatrix_;
    KqrMatrix viewMatrix_;
    float gain_ = 1;
    float pan_ = 0;
    bool geometryChanged_ = true;
    bool updatedOnce_ = false;
    bool positionPending_ = false;
    bool panSupported_ = true;
    int liveCount_ = 0;
};

extern "C" YpNode* createYpSound(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
