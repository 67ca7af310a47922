#pragma once
// The VRML97 MovieTexture node of the authoring side: it plays nothing, but
// once its url has been fetched it asks the media core for the movie's
// first frame and shows that as a still RGB texture. The user-interface
// thread waits for the core's answers, each at most ZvMediaSync's time-out.

#include <scenecore/SoMFString.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvTexture.h>

#include <atomic>
#include <memory>

class MvEvent;
class MvVideoFrame;
class ZvCachedData;
class ZvMediaSync;
namespace webfetch {
class Request;
}

class ZvMovieTexture : public ZvTexture {
    SO_NODE_HEADER(ZvMovieTexture);

public:
    static void initClass();
    ZvMovieTexture();

    SoMFString url;
    SoSFBool loop;
    SoSFFloat speed;
    SoSFTime startTime;
    SoSFTime stopTime;
    SoSFTime duration_changed;
    SoSFBool isActive;

    FieldAccess getFieldAccess(const SoField* field) const override;
    // Fetches the url after a successful read.
    bool readInstance(SoInput* in, unsigned short flags) override;
    // A changed url is fetched again later, against the node's base URL.
    void notify(SoNotList* list) override;
    // Shares the source's fetched movie and shows its first frame.
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

    // Fetch callback: 1 (stop) once a movie gave its first frame.
    static int fetchCB(void* data, const SbString& url, webfetch::Request* request);
    static void refetchCB(void* data, SoField* field);
    // Called on a thread of the media core.
    static void eventCallback(void* data, MvEvent* event);

protected:
    ~ZvMovieTexture() override;

    // Plays the kept movie up to its first frame and shows that; 1 when
    // a frame was shown.
    int showFirstMovieFrame();
    // Copies an RGB frame into the texture; 0 for no frame or another format.
    int setImage(MvVideoFrame* frame);
    void eventOccured(MvEvent* event);

private:
    int readMovie(const SbString& url, webfetch::Request* request);
    void keepMovie(ZvCachedData* data, webfetch::Request* request);
    void releaseMovie();
    // Waits for the core's answer; a time-out counts as failure.
    void waitForAnswer();

    ZvCachedData* movieData_ = nullptr;
    // The request movieData_ keeps alive.
    webfetch::Request* movieRequest_ = nullptr;
    std::atomic<int> failed_{0};
    ZvMediaSync* sync_ = nullptr;
    // Whether a wait ended without an answer: the sync is not reused then.
    bool syncTimedOut_ = false;
    std::unique_ptr<unsigned char[]> frame_;
};
