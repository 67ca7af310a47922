/*
 * Shows a movie or an animated GIF as a texture that follows the scene. When a download ends,
 * fetchDone queues work for the manager thread, where handleCall either decodes the GIF into one
 * texture per frame or prepares the streamed movie. On later updates a GIF picks its frame from
 * the scene time, while a movie takes the frame the decoder last left in pendingFrame_. frameLock_
 * guards the passing of frames from pendingFrame_ to shownFrame_, and the helper's waitMutex
 * guards synced_ during the wait for a first frame. A new url drops all of this before loading
 * again.
 */
#include <playercore/YpMovieTexture.h>

#include "../nodes/NodeFieldValues.h"
#include "../nodes/NodeLog.h"
#include "../nodes/PostCascade.h"
#include "../render/ImageApi.h"
#include "MediaPlayback.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpMediaDataSource.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpRenderAction.h>

#include <mediacore/MvManager.h>
#include <mediacore/MvOutputConnectable.h>
#include <mediacore/MvPlayer.h>
#include <mediacore/MvVrmlSupport.h>

#include <chrono>
#include <cmath>
#include <cstring>

namespace {
// Passed to submitCall as the argument and told apart again in handleCall on the manager thread.
enum : uint32_t { kCallBuildGif = 1, kCallSetUpMovie = 2, kCallRedraw = 3 };

// Each text has a single %s, filled with the file name; this node has no description field to name
// it by.
const YpMediaTimeTexts kTimeTexts = {
    0x400006b5,
    "MovieTexture:%s:  startTime sent to an active MovieTexture.  This event will be ignored.",
    0x400006b6,
    "MovieTexture:%s:  stopTime which is <= startTime sent to an active MovieTexture.  This "
    "event will be ignored.",
    0x400006b8,
    "MovieTexture:%s:  startTime sent to a MovieTexture which hasn't been initialized yet.  "
    "Maybe you need to wait until it finishes downloading?"};

// One pixel of a decoded GIF frame as RGBA, whatever its component count.
void rgbaAt(const unsigned char* p, int components, unsigned char out[4]) {
    switch (components) {
        case 1:
            out[0] = out[1] = out[2] = p[0];
            out[3] = 255;
            break;
        case 2:
            // Two components are grey and alpha, so the bytes 90, 128 become 90, 90, 90, 128.
            out[0] = out[1] = out[2] = p[0];
            out[3] = p[1];
            break;
        case 3:
            std::memcpy(out, p, 3);
            out[3] = 255;
            break;
        // Reads four bytes for any other count, so components has to be 1 to 4.
        default: std::memcpy(out, p, 4); break;
    }
}

// Frames without alpha make an RGB canvas, frames with alpha an RGBA one.
int canvasComponents(int components) { return components == 2 || components == 4 ? 4 : 3; }

std::vector<unsigned char> expand(const YpImage& image, int toComponents) {
    // Multiplied as size_t, because the product of two large int sizes could overflow.
    const size_t pixels = size_t(image.width) * size_t(image.height);
    std::vector<unsigned char> out(pixels * size_t(toComponents));
    unsigned char rgba[4];
    for (size_t i = 0; i < pixels; ++i) {
        rgbaAt(image.data + i * size_t(image.components), image.components, rgba);
        // toComponents must be 3 or 4, as rgba holds four bytes; with 3 the alpha is left out.
        std::memcpy(&out[i * size_t(toComponents)], rgba, size_t(toComponents));
    }
    return out;
}
}  // namespace

// A decoded animation: one full canvas per frame.
struct YpMovieTexture::GifFrames {
    int width = 0, height = 0, components = 3;
    std::vector<std::vector<unsigned char>> canvases;
    // Start time of each frame in seconds, or empty when all frames last equally long; gifFrameAt
    // then divides the duration evenly.
    std::vector<double> times;
    double duration = 0;
};

const YpNodeClass& YpMovieTexture::nodeClass() {
    static const YpNodeClass c("YpMovieTexture", ypNodeClassGuid(0x70), &YpTextureNode::nodeClass(),
                               {
                                   {"loop", kYpSFBool, kYpKindExposedField, "FALSE"},
                                   {"speed", kYpSFFloat, kYpKindExposedField, "1.0"},
                                   {"startTime", kYpSFTime, kYpKindExposedField, "0"},
                                   {"stopTime", kYpSFTime, kYpKindExposedField, "0"},
                                   {"url", kYpMFString, kYpKindExposedField, nullptr},
                                   {"duration_changed", kYpSFTime, kYpKindEventOut, nullptr},
                                   {"isActive", kYpSFBool, kYpKindEventOut, nullptr},
                               });
    return c;
}

YpNode* YpMovieTexture::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpMovieTexture>(block, type, scene);
}

YpNode* createYpMovieTexture(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpMovieTexture::create(block, type, scene);
}

YpMovieTexture::YpMovieTexture(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpTextureNode(block, type, scene),
      postCascade_(this, &YpMovieTexture::runPostCascade),
      playback_(std::make_unique<YpMediaPlayback>(
          this, scene,
          YpMediaFieldKeys{kLoop, kSpeed, kStartTime, kStopTime, kUrl, kIsActive, kDurationChanged,
                           true})) {}

YpMovieTexture::~YpMovieTexture() {
    // A fetch call that was still running while dropMedia closed the player may have queued new
    // work after dropMedia's own abortAll, so the queue is emptied again before the helper goes.
    dropMedia();
    abortAll();
    playback_.reset();
}

const YpGuid& YpMovieTexture::getTypeGuid() const { return nodeClass().getGuid(); }

MvVrmlSupport* YpMovieTexture::getMediaSupport() const { return playback_->support.get(); }

void YpMovieTexture::initialize(YpExecutionContext* scene) {
    {
        std::lock_guard<std::mutex> lock(playback_->lock);
        playback_->readFields();
    }
    MvManager* media = playback_->manager;
    const int r = media ? media->setUp(kMvSetUpMovie) : kMvSoundInitFailed;
    if (r != kMvOk)
        nodeInfo(0x40000677,
                 "MovieTexture:  Failed to initialize audio subsystem.  Please check sound card "
                 "installation.");
    playback_->reportSetUp(r, scene);
    playback_->startLoading(this);
}

// Ends the player, the data source and the frames (manager thread, no lock
// held): a fetch call under way is woken and waited for.
void YpMovieTexture::dropMedia() {
    // A texture build or set-up still queued belongs to the media that goes.
    abortAll();
    // The player is closed before the frames and the renderer go, because decoder callbacks and
    // fetch calls use both. The renderer outlives its frames, since they are handed back to it.
    playback_->closeMedia();
    dropVideoFrames();
    renderer_.reset();
    streaming_ = false;
    freeFrameTextures();
    playback_->reopen([this] { synced_ = false; });
}

void YpMovieTexture::dropVideoFrames() {
    YpMovieVideoFrame *pending, *shown;
    {
        // Both pointers are taken out under the lock and released after it. The decoder calls
        // videoFrameDue with its output's lock held and then wants frameLock_, so calling into the
        // renderer from inside this lock could block both threads.
        std::lock_guard<std::mutex> lock(frameLock_);
        pending = pendingFrame_;
        shown = shownFrame_;
        pendingFrame_ = shownFrame_ = nullptr;
    }
    if (!renderer_) return;
    renderer_->forgetSink();
    if (pending) renderer_->releaseFrame(pending);
    if (shown) renderer_->releaseFrame(shown);
}

void YpMovieTexture::freeFrameTextures() {
    for (TeskTexture* t : frames_) t->release();
    frames_.clear();
    releaseTexture();
}

void YpMovieTexture::eventInPending(int fieldIndex) { playback_->eventInPending(fieldIndex); }

int YpMovieTexture::eventInChanged(int fieldIndex) {
    return playback_->eventInChanged(fieldIndex, 0, postCascade_);
}

void YpMovieTexture::setLive(int flag) {
    // Read first, because the base class changes liveCount_ in its own setLive.
    const int before = liveCount_;
    // The holders hear of the last live reference before the player pauses.
    YpTextureNode::setLive(flag);
    playback_->liveChanged(before, liveCount_);
}

void YpMovieTexture::invalidateCache() {
    // Drops the textures but leaves frameCount_ and currentFrame_ alone. For a GIF,
    // getTextureObject sees an empty frames_ with a positive count and rebuilds from the
    // downloaded file, so the animation goes on where it was.
    for (TeskTexture* t : frames_) t->release();
    frames_.clear();
    if (renderer_) renderer_->detachAll();
    releaseTexture();
    YpTextureNode::invalidateCache();
}

// ---- fetching (host thread)

int YpMovieTexture::fetchStarted(YpFetch* fetch) {
    playback_->report.setFileName(fetch->getURL().getString());
    // A GIF gets no player: its file is decoded whole after the download, and updateGif does the
    // timing.
    if (fetch->getMimeType() == "image/gif") {
        gifMode_ = true;
        // -1 means that no data has been looked at yet; fetchData replaces it with 0 or 1.
        formatChecked_ = -1;
        return 1;
    }
    gifMode_ = false;
    playback_->playerLock.destroyPlayer();
    return playback_->buildPlayer(this,
                                  [this] {
                                      synced_ = false;
                                      // Failures belong to one url. Left set, they would make
                                      // fetchData and fetchDone refuse the next one.
                                      audioFailed_ = videoFailed_ = false;
                                  })
               ? 1
               : 0;
}

int YpMovieTexture::fetchData(const char* bytes, int length, YpFetch*) {
    if (gifMode_) {
        // Only the first block is examined, and its answer is repeated for all later blocks of the
        // file.
        if (formatChecked_ != -1) return formatChecked_;
        formatChecked_ = YpImage::knownFormat(bytes, length) ? 1 : 0;
        if (formatChecked_ == 0)
            nodeWarning(0x800006b0, "MovieTexture:%s:  Unknown movie format",
                        playback_->report.getFileName().c_str());
        return formatChecked_;
    }
    // The download goes on as long as either the sound or the picture can still be played.
    return audioFailed_ && videoFailed_ ? 0 : 1;
}

int YpMovieTexture::fetchDone(int failed, YpFetch* fetch) {
    YpMediaPlayback& m = *playback_;
    if (!m.playable) return 0;
    if (failed) {
        audioFailed_ = videoFailed_ = false;
        return 0;
    }
    // Decides which of the two messages fetchAbandoned logs if no url is accepted in the end.
    m.renderAttempted = true;
    YpTransactionManager* manager = getScene() ? getScene()->getTransactionManager() : nullptr;
    if (gifMode_) {
        // This image serves only as a test that the file can be read, while a 0 can still refuse
        // it. buildGifTextures reads the file again on the manager thread.
        YpImage image(YpRenderBottomUp);
        if (ypReadImageFile(image, fetch->getFileName().getString()) != YpSuccess) {
            nodeError(0xc0000537, "Error reading movie data.");
            return 0;
        }
        // Handed over, not waited for: the manager thread may be the one
        // taking the node away.
        return ypFailed(submitCall(manager, kCallBuildGif, 0)) ? 0 : 1;
    }
    MvPlayer* player = m.support ? m.support->getPlayer() : nullptr;
    // The condition gives up only when both parts have failed; one failed part still leaves
    // something to play.
    if (!player ||
        !m.waitForPrefetch(fetch, player, [this] { return audioFailed_ && videoFailed_; })) {
        m.playerLock.destroyPlayer();
        return 0;
    }
    if (audioFailed_ && videoFailed_) {
        nodeInfo(0x400006b1, "MovieTexture:%s:  Unable to render audio or video.",
                 playback_->report.getFileName().c_str());
        m.playerLock.destroyPlayer();
        return 0;
    }
    // Having no usable video output counts as a video failure, so setUpMovie goes on with the
    // sound alone.
    if (!videoFailed_ && !connectVideo(player)) videoFailed_ = true;
    m.configurePlayer();
    if (videoFailed_ && !audioFailed_)
        nodeWarning(0x800006b2,
                    "MovieTexture:%s:  Could not render video. Probable unsupported format.",
                    playback_->report.getFileName().c_str());
    // The media is accepted only if the set-up could be queued, as without it the movie would
    // never become ready.
    return ypFailed(submitCall(manager, kCallSetUpMovie, 0)) ? 0 : 1;
}

// The player's "Video" output to a renderer of our own.
bool YpMovieTexture::connectVideo(MvPlayer* player) {
    std::vector<std::string> outputs;
    player->listOutputs(&outputs);
    bool hasVideo = false;
    for (const std::string& name : outputs) hasVideo = hasVideo || name == "Video";
    if (!hasVideo || !playback_->manager->isPlayerUsable(player)) return false;
    MvOutputConnectable* output = player->getOutputConnectable("Video");
    if (!output) return false;
    YpRenderAction* action = getScene() ? getScene()->getRenderAction() : nullptr;
    renderer_ = std::make_unique<YpMovieVideoRenderer>(playback_->manager, this, action);
    MvInputConnectable* input = renderer_->getInput("Video");
    const bool connected = input && playback_->manager->connect(output, input) == kMvOk;
    // Gives back the reference from getOutputConnectable, whether or not the connection was made.
    output->unref();
    // A renderer without an input can receive no frames. If only the connection failed the
    // renderer stays, but the false result sets videoFailed_ and setUpMovie then passes it by.
    if (!input) renderer_.reset();
    return connected;
}

int YpMovieTexture::fetchAbandoned() {
    if (playback_->renderAttempted)
        nodeWarning(0x800006ba,
                    "MovieTexture:  Unable to render any of the files specified by the url field");
    else
        nodeWarning(0x800006bb,
                    "MovieTexture:  Unable to fetch any of the files specified by the url field");
    return 0;
}

// ---- manager-thread work

int YpMovieTexture::handleCall(uint32_t argument) {
    if (argument == kCallBuildGif) return buildGifTextures(true) ? 1 : 0;
    if (argument == kCallSetUpMovie) return setUpMovie();
    if (argument == kCallRedraw) {
        // Cleared before the redraw is requested, so a frame arriving from now on can post its own
        // call.
        redrawPosted_ = false;
        if (getScene()) getScene()->requestRedraw(0);
        return 1;
    }
    return 0;
}

// Reads every frame of the GIF onto the canvas of the first: offset or
// differently made frames are laid over the frame before them, their
// transparent pixels keeping what was there.
bool YpMovieTexture::decodeGif(const std::string& path, GifFrames& out) {
    const std::string name = playback_->report.getFileName();
    YpImage image(YpRenderBottomUp);
    if (path.empty() || ypReadImageFile(image, path) != YpSuccess || !image.data) {
        nodeError(0xc0000537, "Error reading movie data.");
        return false;
    }
    // A count of 0 or less still yields the one frame already read.
    const int count = std::max(1, image.getProperty(YpImageCount));
    // Frame durations are in hundredths of a second. Ten frames of 8 give a total of 0.8 seconds,
    // which stands unless a later frame has another duration.
    const int d0 = image.getProperty(YpFrameDuration);
    out.width = image.width;
    out.height = image.height;
    out.components = canvasComponents(image.components);
    out.duration = count * d0 * 0.01;
    std::vector<unsigned char> canvas = expand(image, out.components);
    const size_t W = size_t(out.width), H = size_t(out.height), C = size_t(out.components);
    for (int i = 0; i < count; ++i) {
        // Frame 0 was loaded with the file, so reading starts at 1. A frame that cannot be read
        // ends the loop and the frames before it are kept.
        if (i > 0 && (image.readImage(i) != YpSuccess || !image.data)) {
            nodeWarning(0x800006b3, "MovieTexture:%s:  Error reading image data.", name.c_str());
            break;
        }
        const int di = image.getProperty(YpFrameDuration);
        // The list of start times is made only when a duration first differs, and the equal frames
        // before it are filled in afterwards. With durations 10, 10, 25, 10 this happens at i = 2:
        // entries 1 and 2 become 0.1 and 0.2, entry 3 becomes 0.45, and the last frame brings the
        // duration to 0.55.
        if (di != d0 && out.times.empty()) {
            out.times.assign(size_t(count), 0.0);
            for (int j = 1; j <= i; ++j)
                out.times[size_t(j)] = out.times[size_t(j - 1)] + d0 * 0.01;
        }
        if (!out.times.empty()) {
            if (i < count - 1)
                out.times[size_t(i + 1)] = out.times[size_t(i)] + di * 0.01;
            else
                out.duration = out.times[size_t(i)] + di * 0.01;
        }
        const int x = image.getProperty(YpXPosition), y = image.getProperty(YpYPosition);
        const int w = image.width, h = image.height;
        if (i > 0) {
            // A frame that covers the whole canvas and has the same make replaces it outright,
            // transparent pixels included. One- and two-component frames go through the overlay
            // below even at full size.
            if (x == 0 && y == 0 && size_t(w) == W && size_t(h) == H &&
                canvasComponents(image.components) == out.components &&
                (image.components == 3 || image.components == 4)) {
                canvas = expand(image, out.components);
            } else {
                // Checked before any pixel is written, because the copy below has no bounds test
                // and the unsigned row sum would wrap round for a frame that sticks out.
                if (x < 0 || y < 0 || size_t(y) + size_t(h) > H || size_t(x) + size_t(w) > W) {
                    nodeWarning(0x800006b4, "MovieTexture:%s:  invalid GIF subimage coordinates",
                                name.c_str());
                    break;
                }
                const bool hasAlpha = image.components == 2 || image.components == 4;
                for (size_t r = 0; r < size_t(h); ++r) {
                    // Rows are stored bottom up while y counts from the top. On a canvas 100 high,
                    // a frame 20 high at y = 10 fills rows 70 to 89, which leaves ten rows above
                    // it.
                    const size_t row = r + (H - size_t(y) - size_t(h));
                    for (size_t k = 0; k < size_t(w); ++k) {
                        unsigned char p[4];
                        rgbaAt(image.data + (r * size_t(w) + k) * size_t(image.components),
                               image.components, p);
                        if (hasAlpha && p[3] == 0) continue;
                        std::memcpy(&canvas[(row * W + k + size_t(x)) * C], p, 3);
                    }
                }
            }
        }
        // Stores a copy, since the next frame is laid over this same canvas.
        out.canvases.push_back(canvas);
    }
    // After an early end the list still has an entry for each announced frame, so it is cut to the
    // frames that exist.
    if (out.times.size() > out.canvases.size()) out.times.resize(out.canvases.size());
    return !out.canvases.empty();
}

// With announce true this is the first build: play starts from the beginning and the duration is
// sent out. With false it is a rebuild after invalidateCache, which keeps the current frame and
// sends nothing.
bool YpMovieTexture::buildGifTextures(bool announce) {
    playback_->ready = true;
    freeFrameTextures();
    GifFrames gif;
    const std::string path =
        playback_->source ? playback_->source->getLocalFileName() : std::string();
    if (!decodeGif(path, gif)) return false;
    // Counts decoded frames, not textures. It stays positive when textures cannot be made, which
    // lets getTextureObject try again later.
    frameCount_ = int(gif.canvases.size());
    frameTimes_ = gif.times;
    duration_ = gif.duration;
    YpRenderAction* action = getScene() ? getScene()->getRenderAction() : nullptr;
    for (size_t i = 0; action && i < gif.canvases.size(); ++i) {
        YpImage canvas(YpRenderBottomUp, gif.canvases[i].data(), gif.width, gif.height,
                       gif.components == 4 ? YpRGBA : YpRGB, 1);
        if (gif.components == 4) canvas.setProperty(YpAllOrNothingAlpha, 1);
        TeskTexture* texture = action->createTexture(&canvas);
        if (!texture) {
            nodeWarning(0x800006af, "MovieTexture:%s:  Error while building texture.",
                        playback_->report.getFileName().c_str());
            // The textures made so far are kept, so frames_ can be shorter than frameCount_;
            // indexing into it is range-checked for that reason.
            break;
        }
        frames_.push_back(texture);
    }
    textureFormat_ = gif.components;
    if (announce) {
        // Backwards play begins on the last frame. Clearing started_ makes the next updateGif show
        // its frame even if the index has not changed.
        currentFrame_ = playback_->rate >= 0 ? 0 : frameCount_ - 1;
        started_ = false;
    }
    if (currentFrame_ >= 0 && currentFrame_ < int(frames_.size()))
        teskAssign(textureObject_, frames_[size_t(currentFrame_)]);
    updateFlag_ = 1;
    YpNode::childChanged(kTextureChanged, this);
    if (getScene()) getScene()->requestRedraw(0);
    if (announce) playback_->outputs->setDuration(duration_, getScene()->getTransactionManager());
    return !frames_.empty();
}

int YpMovieTexture::setUpMovie() {
    playback_->ready = true;
    if (!renderer_ || videoFailed_) {
        currentFrame_ = -1;
        if (audioFailed_) return 0;
        // The sound plays without a picture.
        if (playback_->support) playback_->support->setPlayerControl(1);
        return 1;
    }
    streaming_ = true;
    bool active;
    {
        std::lock_guard<std::mutex> lock(playback_->lock);
        // A movie that is already playing skips the block below, which would send it back to its
        // start.
        active = playback_->active;
    }
    if (!active) {
        renderer_->setRenderAction(getScene() ? getScene()->getRenderAction() : nullptr);
        renderer_->prefetchFrames();
        std::unique_lock<std::mutex> lock(playback_->waitMutex);
        // Cleared before the prefetch, so only a sync event that follows can end the wait. The
        // mutex is let go during the player calls because eventCallback needs it to report that
        // sync.
        synced_ = false;
        lock.unlock();
        // From the start, with frames to decode into.
        playback_->playerLock.use([](MvPlayer* player) {
            player->setMediaTime(MvTime());
            player->prefetch();
        });
        // If the sync came before the mutex was taken again, the condition already holds and there
        // is no wait. The closing flag ends the wait early when the media is being dropped.
        lock.lock();
        // A time-out is not reported: the first frame comes when it comes.
        playback_->waiter.wait_for(lock, std::chrono::milliseconds(3000),
                                   [&] { return synced_ || playback_->closing; });
    }
    // The first decoded frame is the texture until the movie plays.
    YpMovieVideoFrame* first;
    {
        // The frame moves from pending to shown in one step, so the decoder cannot replace and
        // release it in between. It then stays in use until updateMovie swaps in the next.
        std::lock_guard<std::mutex> lock(frameLock_);
        first = pendingFrame_;
        if (first) {
            shownFrame_ = first;
            pendingFrame_ = nullptr;
        }
    }
    if (first) {
        teskAssign(textureObject_, first->getTexture(renderer_->getRenderAction()));
        updateFlag_ = 1;
        YpNode::childChanged(kTextureChanged, this);
        if (getScene()) getScene()->requestRedraw(0);
    }
    // Reached with or without a first picture, so a slow decoder does not keep the movie from
    // playing.
    playback_->support->setPlayerControl(1);
    return 1;
}

TeskTexture* YpMovieTexture::getTextureObject() {
    if (!playback_->ready) return textureObject_;
    // Rebuilds GIF textures on demand after invalidateCache. A failure is remembered until the url
    // changes, or a broken file would be read again at every request.
    if (gifMode_ && frames_.empty() && frameCount_ > 0 && !rebuildFailed_) {
        rebuildFailed_ = !buildGifTextures(false);
    } else if (streaming_ && !textureObject_) {
        // A streamed movie gets its texture back from the frame on show. Only the pointer is read
        // under the lock; the texture is made outside it, as elsewhere in this class.
        YpMovieVideoFrame* shown;
        {
            std::lock_guard<std::mutex> lock(frameLock_);
            shown = shownFrame_;
        }
        YpRenderAction* action = getScene() ? getScene()->getRenderAction() : nullptr;
        if (shown) teskAssign(textureObject_, shown->getTexture(action));
    }
    return textureObject_;
}

// ---- the texture at the scene's time

int YpMovieTexture::updateReady() {
    if (!playback_->ready) return 0;
    YpExecutionContext* scene = getScene();
    if (!scene) return 0;
    const double now = scene->getCurrentTime().getSeconds();
    // Several requests at the same scene time do the work once. A clock that has gone back also
    // ends here, until runPostCascade resets lastUpdate_.
    if (now - lastUpdate_ < 0.0001) return 0;
    lastUpdate_ = now;
    return streaming_ ? updateMovie(now) : updateGif(now);
}

// Expects t from 0 up to the length of one pass and a duration above 0; updateGif sees to both.
int YpMovieTexture::gifFrameAt(double t) const {
    const int n = frameCount_;
    if (!frameTimes_.empty()) {
        // The start times run forwards; backwards play reads them from the end.
        if (playback_->rate < 0) t = duration_ - t;
        // With start times 0, 0.1, 0.2 and 0.45, a t of 0.3 is first within the limit at i = 2, so
        // frame 2 shows. Played backwards over 0.55 seconds, an elapsed 0.05 reads as 0.5 and
        // gives the last frame.
        for (int i = 0; i + 1 < n; ++i)
            if (t <= frameTimes_[size_t(i + 1)]) return i;
        return n - 1;
    }
    // Ten frames over 0.8 seconds at t = 0.3 give 3.75, so frame 3, or frame 6 when running
    // backwards. The min keeps a result rounded up to n inside the list.
    const int f = std::min(n - 1, int(std::floor(n * t / duration_)));
    return playback_->rate < 0 ? n - 1 - f : f;
}

int YpMovieTexture::updateGif(double now) {
    if (frameCount_ <= 0) return 0;
    // Called for its side effect of rebuilding the textures if invalidateCache has dropped them.
    if (frames_.empty()) getTextureObject();
    double start, stop;
    {
        std::lock_guard<std::mutex> lock(playback_->lock);
        start = playback_->times.appliedStart.getSeconds();
        stop = playback_->times.appliedStop.getSeconds();
    }
    // A stop time counts only if it lies after the start: start 10 with stop 5 plays on, start 10
    // with stop 12 ends once the scene passes 12.
    const bool stopped = start < stop && stop < now;
    int frame = currentFrame_;
    bool playing = false;
    if (!stopped && playback_->rate != 0 && now >= start && duration_ > 0) {
        // Only the size of the rate scales the elapsed time; gifFrameAt deals with the direction.
        // With start 10, now 11 and rate -2, t is 2, which a looping GIF of 0.8 seconds folds to
        // 0.4.
        const double t = (now - start) * std::fabs(playback_->rate);
        if (!playback_->loop && t >= duration_) {
            // The pass is over: the end frame shows at once.
            frame = playback_->rate >= 0 ? frameCount_ - 1 : 0;
        } else {
            playing = true;
            frame = gifFrameAt(std::fmod(t, duration_));
        }
    }
    playback_->setActive(playing);
    // A playing GIF has no decoder to announce its next frame, so it asks for the next redraw
    // itself.
    if (playing) getScene()->requestRedraw(0);
    if (frame == currentFrame_ && started_) return 0;
    showFrame(frame);
    return 1;
}

void YpMovieTexture::showFrame(int frame) {
    currentFrame_ = frame;
    started_ = true;
    // If this frame has no texture, the one before it stays on show.
    if (frame >= 0 && frame < int(frames_.size()))
        teskAssign(textureObject_, frames_[size_t(frame)]);
}

int YpMovieTexture::updateMovie(double now) {
    double start, stop;
    bool active;
    {
        std::lock_guard<std::mutex> lock(playback_->lock);
        start = playback_->times.appliedStart.getSeconds();
        stop = playback_->times.appliedStop.getSeconds();
        active = playback_->active;
    }
    // Nothing is taken while the movie is stopped, inactive or at rate 0; a waiting frame stays in
    // pendingFrame_.
    if ((start < stop && stop < now) || !active || playback_->rate == 0) return 0;
    YpMovieVideoFrame* old = nullptr;
    YpMovieVideoFrame* shown = nullptr;
    {
        std::lock_guard<std::mutex> lock(frameLock_);
        // No new frame since the last update, so the texture is reported as unchanged.
        if (!pendingFrame_) return 0;
        old = shownFrame_;
        shownFrame_ = shown = pendingFrame_;
        pendingFrame_ = nullptr;
        frameWaiting_ = false;
    }
    // Handed back only after frameLock_ is free, for the same reason as in dropVideoFrames.
    if (old && renderer_) renderer_->releaseFrame(old);
    YpRenderAction* action = getScene() ? getScene()->getRenderAction() : nullptr;
    teskAssign(textureObject_, shown->getTexture(action));
    return 1;
}

void YpMovieTexture::videoFrameDue(YpMovieVideoFrame* frame) {
    YpMovieVideoFrame* dropped;
    {
        std::lock_guard<std::mutex> lock(frameLock_);
        // The newest frame wins. If the scene has not fetched the previous one yet, that frame is
        // never shown and goes back to the renderer.
        dropped = pendingFrame_;
        pendingFrame_ = frame;
        frameWaiting_ = true;
    }
    if (dropped && renderer_) renderer_->releaseFrame(dropped);
    // The redraw is asked for from the manager thread: the decoder calls
    // here holding its output's lock, which the scene's frame lock may be
    // held around.
    YpTransactionManager* manager = getScene() ? getScene()->getTransactionManager() : nullptr;
    // The exchange lets one redraw call wait in the queue at a time, however fast frames arrive.
    // If queuing fails the flag is taken back, as otherwise no later frame could post a redraw.
    if (!redrawPosted_.exchange(true) && ypFailed(submitCall(manager, kCallRedraw, 0)))
        redrawPosted_ = false;
}

// ---- media core events

void YpMovieTexture::eventCallback(MvEvent* event) {
    switch (event->getType()) {
        case kMvEventPlaying:
        case kMvEventStopped: {
            YpMovieVideoFrame* dropped;
            {
                // A frame still waiting dates from before the player changed state, so it is
                // thrown away and does not appear after the start or stop.
                std::lock_guard<std::mutex> lock(frameLock_);
                dropped = pendingFrame_;
                pendingFrame_ = nullptr;
            }
            if (dropped && renderer_) renderer_->releaseFrame(dropped);
            playback_->setActive(event->getType() == kMvEventPlaying);
            break;
        }
        case kMvEventFrameSync: {
            // Set under the mutex that setUpMovie waits with, so the notification cannot fall
            // between its test and its sleep.
            std::lock_guard<std::mutex> lock(playback_->waitMutex);
            synced_ = true;
            playback_->waiter.notify_all();
            break;
        }
        case kMvEventPrefetched:
            playback_->prefetchDone([&] {
                // One failed part leaves the other's flag alone, and only complete success clears
                // both.
                if (event->getCode() == kMvPrefetchAudioFailed) audioFailed_ = true;
                if (event->getCode() == kMvPrefetchVideoFailed) videoFailed_ = true;
                if (event->getCode() == kMvPrefetchBothFine) audioFailed_ = videoFailed_ = false;
            });
            break;
        case kMvEventError:
            nodeInfo(0x400006b9,
                     "MovieTexture:%s:  There was an unrecoverable error in the media layer.  This "
                     "asset will no longer play.",
                     playback_->report.getFileName().c_str());
            // Raising both flags makes fetchData refuse further data and meets the give-up
            // condition of fetchDone's wait.
            playback_->mediaFailed(event->getCode(),
                                   [this] { audioFailed_ = videoFailed_ = true; });
            break;
        default: playback_->handleEvent(event); break;
    }
}

// ---- after the cascade (manager thread)

YpResult YpMovieTexture::runPostCascade() {
    YpMediaPlayback& m = *playback_;
    std::unique_lock<std::mutex> lock(m.lock);
    const int changed = m.changed;
    YpExecutionContext* scene = getScene();
    const YpTime now = scene ? scene->getEventTime() : YpTime();
    const std::string name = m.report.getFileName();
    if (changed & YpMediaPlayback::kUrlBit) {
        m.replaceMedia(lock, [this] { dropMedia(); });
        // Reset after the drop, because callbacks of the old media could set these flags until it
        // is closed. Clearing rebuildFailed_ gives the new file its own attempt.
        audioFailed_ = videoFailed_ = false;
        gifMode_ = false;
        frameCount_ = 0;
        currentFrame_ = -1;
        rebuildFailed_ = false;
        const YpMediaTimes::Verdict v = m.settleNewUrl(changed, now, kTimeTexts, name.c_str(), "");
        m.finishChanges(lock, v);
        // Holders are told at once that the old texture is gone, before the new media has anything
        // to show.
        YpNode::childChanged(kTextureChanged, this);
        m.startLoading(this);
        return kYpSuccess;
    }
    // The third argument is false for a GIF, which has no player to apply the times to; updateGif
    // reads them from the helper.
    const YpMediaTimes::Verdict v =
        m.applyChanges(changed, now, !gifMode_, kTimeTexts, name.c_str(), "");
    // A new time or loop makes the next update look again.
    if (v.startAccepted || v.stopAccepted || ((changed & YpMediaPlayback::kLoopBit) && m.loop)) {
        // So low a value lets any scene time pass the test in updateReady, even the one just
        // handled. Without it a change made at that same time would be overlooked until the clock
        // moved on.
        lastUpdate_ = -1e300;
        updateFlag_ = 1;
    }
    m.finishChanges(lock, v);
    return kYpSuccess;
}
