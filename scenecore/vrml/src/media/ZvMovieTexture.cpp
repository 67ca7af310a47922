/*
 * Shows the first frame of a movie as a texture. Reading the node or changing url leads to a
 * fetch, whose callback stores the data and has showFirstMovieFrame build a player, wait for its
 * events and copy one frame. The player lives only for that call, while the movie data stays
 * referenced so that a copied node can use it without fetching. failed_ and sync_ link the event
 * callback with the waiting code.
 */
#include <scenecore/ZvMovieTexture.h>

#include <mediacore/MvManager.h>
#include <mediacore/MvPlayer.h>
#include <mediacore/MvVersion.h>
#include <mediacore/MvVideoFrame.h>
#include <mediacore/MvVideoRenderer.h>
#include <mediacore/MvVrmlSupport.h>
#include <scenecore/SoNotification.h>
#include <scenecore/ZvCachedData.h>
#include <scenecore/ZvDataSource.h>
#include <scenecore/ZvMedia.h>

#include "ZvMediaFetch.h"

#include <cstring>
#include <limits>

SO_NODE_SOURCE(ZvMovieTexture, ZvTexture);

namespace {

// The media core must be newer than this for a movie to be tried.
constexpr uint32_t kFirstMovieVersion = 0x200;
// How far into the movie the renderer may wait for the first frame.
constexpr double kFrameWaitSeconds = 10.0;

}  // namespace

void ZvMovieTexture::initClass() { SO_NODE_INIT_CLASS(ZvMovieTexture, ZvTexture, "MovieTexture"); }

ZvMovieTexture::ZvMovieTexture() {
    SO_NODE_CONSTRUCTOR(ZvMovieTexture);
    SO_NODE_ADD_FIELD(url, (""));
    SO_NODE_ADD_FIELD(loop, (FALSE));
    SO_NODE_ADD_FIELD(speed, (1.0f));
    SO_NODE_ADD_FIELD(startTime, (0.0));
    SO_NODE_ADD_FIELD(stopTime, (0.0));
    SO_NODE_ADD_FIELD(duration_changed, (0.0));
    SO_NODE_ADD_FIELD(isActive, (FALSE));
    emptyField(&url);
}

ZvMovieTexture::~ZvMovieTexture() {
    // A refetch still queued must not reach a deleted texture.
    ZvDB::removeFieldsToRefetch(this);
    // sync_ serves one movie after another until a wait runs out, so it may still be here at the
    // end.
    delete sync_;
    releaseMovie();
}

ZvNode::FieldAccess ZvMovieTexture::getFieldAccess(const SoField* field) const {
    if (field == &duration_changed || field == &isActive) return EVENT_OUT;
    if (field == &url || field == &loop || field == &speed || field == &startTime ||
        field == &stopTime)
        return EXPOSED_FIELD;
    return ZvTexture::getFieldAccess(field);
}

bool ZvMovieTexture::readInstance(SoInput* in, unsigned short flags) {
    if (!ZvTexture::readInstance(in, flags)) return false;
    ZvMediaFetch::fetch(url, SbString(), fetchCB, this);
    return true;
}

void ZvMovieTexture::notify(SoNotList* list) {
    // With notification off no refetch is queued; copyContents uses this.
    if (isNotifyEnabled() && list->getLastField() == &url)
        ZvDB::addFieldToRefetch(&url, refetchCB, this);
    ZvTexture::notify(list);
}

void ZvMovieTexture::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    // The copied url fetches nothing: the copy shares the source's movie.
    const SbBool notifying = enableNotify(FALSE);
    ZvTexture::copyContents(from, copyConnections);
    enableNotify(notifying);
    const auto* source = static_cast<const ZvMovieTexture*>(from);
    // Without movie data there is nothing to share, and a copy onto itself must not disturb the
    // movie it holds.
    if (source->movieData_ == nullptr || source == this) return;
    keepMovie(source->movieData_, source->movieRequest_);
    if (!showFirstMovieFrame()) releaseMovie();
}

int ZvMovieTexture::fetchCB(void* data, const SbString& url, webfetch::Request* request) {
    return static_cast<ZvMovieTexture*>(data)->readMovie(url, request);
}

void ZvMovieTexture::refetchCB(void* data, SoField*) {
    auto* texture = static_cast<ZvMovieTexture*>(data);
    ZvMediaFetch::fetch(texture->url, ZvDB::getBaseURL(texture), fetchCB, texture);
}

void ZvMovieTexture::eventCallback(void* data, MvEvent* event) {
    static_cast<ZvMovieTexture*>(data)->eventOccured(event);
}

int ZvMovieTexture::readMovie(const SbString&, webfetch::Request* request) {
    // Without a request the movie held so far stays in place.
    if (request == nullptr) return 0;
    releaseMovie();
    auto* data = new ZvCachedData(request);
    keepMovie(data, request);
    const int shown = showFirstMovieFrame();
    // Drops only the data and the request; an image set earlier remains in the texture.
    if (!shown) releaseMovie();
    return shown;
}

// Takes the new reference before dropping the old one: if data is already movieData_, releasing
// first could delete it.
void ZvMovieTexture::keepMovie(ZvCachedData* data, webfetch::Request* request) {
    data->ref();
    releaseMovie();
    movieData_ = data;
    movieRequest_ = request;
}

void ZvMovieTexture::releaseMovie() {
    if (movieData_ != nullptr) movieData_->unref();
    movieData_ = nullptr;
    movieRequest_ = nullptr;
}

int ZvMovieTexture::showFirstMovieFrame() {
    uint32_t version = 0, windows = 0, movies = 0;
    GetDXAndWin32Version(&version, &windows, &movies);
    MvManager* manager = ZvMedia::getMediaManager();
    // The bound itself is refused: 0x200 returns 0, 0x201 goes on.
    if (version <= kFirstMovieVersion || manager == nullptr) return 0;

    // Freed at the return, after releasePlayer, so the player never outlives the source it reads
    // from.
    auto source = std::make_unique<ZvDataSource>(movieRequest_);
    MvPlayer* player = nullptr;
    if (manager->buildPlayer(source.get(), &player) != kMvOk || player == nullptr) return 0;

    int shown = 0;
    {
        // The inner block ends the support object before the player it was given is released.
        MvVrmlSupport support(manager);
        support.setPlayer(player);
        if (sync_ == nullptr) sync_ = new ZvMediaSync(eventCallback, this);
        failed_ = 0;
        // The listener is set before the first wait, since only eventOccured can end a wait early.
        // startUp follows only if that wait brought no failure.
        player->setEventListener(sync_);
        waitForAnswer();
        if (!failed_) {
            player->startUp();
            waitForAnswer();
        }
        if (!failed_) {
            if (MvVideoRenderer* renderer = support.getVideoRenderer())
                shown = setImage(renderer->getFrame(MvTime::zero(), MvTime(kFrameWaitSeconds)));
        }
    }
    // No events come after the release: only now may a sync whose wait ran
    // out go, so that a late answer cannot end a later wait early.
    manager->releasePlayer(player);
    if (syncTimedOut_) {
        delete sync_;
        sync_ = nullptr;
        syncTimedOut_ = false;
    }
    return shown;
}

// A wait that runs out counts as a failure and also marks the sync for replacement after the
// player is released.
void ZvMovieTexture::waitForAnswer() {
    if (sync_->wait()) return;
    failed_ = 1;
    syncTimedOut_ = true;
}

int ZvMovieTexture::setImage(MvVideoFrame* frame) {
    if (frame == nullptr) return 0;
    const int width = frame->getWidth();
    const int height = frame->getHeight();
    const uint8_t* pixels = frame->getPixelData();
    // Only RGB frames of a size the texture can hold are taken.
    const int maxSide = std::numeric_limits<short>::max();
    if (pixels == nullptr || frame->getPixelFormat() != 0 || width <= 0 || height <= 0 ||
        width > maxSide || height > maxSide)
        return 0;
    // Widened before multiplying: 32767 x 32767 x 3 is 3,221,028,867, too much for a 32-bit int. A
    // 320 x 240 frame needs 230,400 bytes, and one with a smaller buffer is refused, as the copy
    // would read past its end.
    const size_t bytes = size_t(width) * size_t(height) * 3;
    if (frame->getImageSize() < bytes) return 0;
    // The pixels are copied because the frame comes from a player that is released soon after.
    std::unique_ptr<unsigned char[]> copy(new unsigned char[bytes]);
    std::memcpy(copy.get(), pixels, bytes);
    ZvTexture::setImage(SbVec2s(short(width), short(height)), 3, copy.get());
    // Only now is the previous frame's memory freed, after the texture has been given the new
    // pixels.
    frame_ = std::move(copy);
    return 1;
}

// Four event types end a wait, two as success and two as failure. Others clear failed_ but do not
// release the sync, so the waiting code goes on waiting.
void ZvMovieTexture::eventOccured(MvEvent* event) {
    switch (event->getType()) {
        case kMvEventFrameSync:
        case kMvEventPrefetched:
            failed_ = 0;
            sync_->release();
            break;
        case kMvEventError:
        case kMvEventStartFailed:
            failed_ = 1;
            sync_->release();
            break;
        default: failed_ = 0; break;
    }
}
