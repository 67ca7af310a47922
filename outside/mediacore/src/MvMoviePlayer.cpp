/*
 * Plays the picture of movie files, decoded by FFmpeg, on callbacks from the manager's clock.
 * Public calls mostly just record a wish under mutex_ and arm the clock. The tick then opens the
 * file once its source has a local copy, derives a position from the schedule, draws the frame for
 * it into a connected renderer or the player's own, and sends the events. Decoding, drawing and
 * listener calls run with mutex_ released, so the file may be dropped only after the clock
 * callback is cancelled.
 */
#include "MvMoviePlayer.h"

#include "MvManagerShared.h"

#include <mediacore/MvBaseVideoRenderer.h>
#include <mediacore/MvDataSource.h>
#include <mediacore/MvInputConnectable.h>
#include <mediacore/MvLog.h>
#include <mediacore/MvManager.h>
#include <mediacore/MvNode.h>
#include <mediacore/MvVideoFrame.h>
#include <mediacore/MvVideoOutputConnectable.h>

#include <platform/Module.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// FFmpeg's calls, found when the first movie opens.
struct FfmpegCalls {
    decltype(&::avformat_open_input) openInput = nullptr;
    decltype(&::avformat_find_stream_info) findStreamInfo = nullptr;
    decltype(&::av_find_best_stream) findBestStream = nullptr;
    decltype(&::av_read_frame) readFrame = nullptr;
    decltype(&::av_seek_frame) seekFrame = nullptr;
    decltype(&::avformat_close_input) closeInput = nullptr;
    decltype(&::avio_size) ioSize = nullptr;
    decltype(&::avcodec_alloc_context3) allocContext = nullptr;
    decltype(&::avcodec_parameters_to_context) parametersToContext = nullptr;
    decltype(&::avcodec_open2) openCodec = nullptr;
    decltype(&::avcodec_send_packet) sendPacket = nullptr;
    decltype(&::avcodec_receive_frame) receiveFrame = nullptr;
    decltype(&::avcodec_flush_buffers) flushBuffers = nullptr;
    decltype(&::avcodec_free_context) freeContext = nullptr;
    decltype(&::av_packet_alloc) packetAlloc = nullptr;
    decltype(&::av_packet_free) packetFree = nullptr;
    decltype(&::av_packet_unref) packetUnref = nullptr;
    decltype(&::av_frame_alloc) frameAlloc = nullptr;
    decltype(&::av_frame_free) frameFree = nullptr;
    decltype(&::av_frame_unref) frameUnref = nullptr;
    decltype(&::av_log_set_level) logSetLevel = nullptr;
    decltype(&::sws_getCachedContext) swsContext = nullptr;
    decltype(&::sws_scale) swsScale = nullptr;
    decltype(&::sws_freeContext) swsFree = nullptr;
    bool complete = false;

    // Looks each function up in the library that holds it; the packet functions live in libavcodec
    // despite their general names. Every list of library names ends with a null pointer.
    FfmpegCalls() {
        static const char* const kFormat[] = {"libavformat.so.59", "libavformat.so.60",
                                              "libavformat.so.61", nullptr};
        static const char* const kCodec[] = {"libavcodec.so.59", "libavcodec.so.60",
                                             "libavcodec.so.61", nullptr};
        static const char* const kUtil[] = {"libavutil.so.57", "libavutil.so.58", "libavutil.so.59",
                                            nullptr};
        static const char* const kScale[] = {"libswscale.so.6", "libswscale.so.7",
                                             "libswscale.so.8", nullptr};
        plat::SystemLibrary format(kFormat), codec(kCodec), util(kUtil), scale(kScale);
        format.find(openInput, "avformat_open_input", findStreamInfo, "avformat_find_stream_info",
                    findBestStream, "av_find_best_stream", readFrame, "av_read_frame", seekFrame,
                    "av_seek_frame", closeInput, "avformat_close_input", ioSize, "avio_size");
        codec.find(allocContext, "avcodec_alloc_context3", parametersToContext,
                   "avcodec_parameters_to_context", openCodec, "avcodec_open2", sendPacket,
                   "avcodec_send_packet", receiveFrame, "avcodec_receive_frame", flushBuffers,
                   "avcodec_flush_buffers", freeContext, "avcodec_free_context", packetAlloc,
                   "av_packet_alloc", packetFree, "av_packet_free", packetUnref, "av_packet_unref");
        util.find(frameAlloc, "av_frame_alloc", frameFree, "av_frame_free", frameUnref,
                  "av_frame_unref", logSetLevel, "av_log_set_level");
        scale.find(swsContext, "sws_getCachedContext", swsScale, "sws_scale", swsFree,
                   "sws_freeContext");
        // One missing library or function makes the whole table unusable, so the code below never
        // has to check a single pointer.
        complete = format.complete() && codec.complete() && util.complete() && scale.complete();
        // Broken files are reported through the media log, not FFmpeg's.
        if (complete) logSetLevel(AV_LOG_QUIET);
    }
};

// The lookup happens once, and its failure is kept as well: every later call then returns null.
const FfmpegCalls* ffmpeg() {
    static const FfmpegCalls calls;
    return calls.complete ? &calls : nullptr;
}

// Turns away directories, pipes and devices, and also strings that only FFmpeg's own protocols
// would understand, since stat finds no file by such a name.
bool isOrdinaryFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Codes without a case of their own count as RGB24. The format chosen must take as many bytes per
// pixel as MvVideoFrame::bytesPerPixel gives for the same code, because convert() builds its row
// stride from that.
AVPixelFormat pixelFormatOf(int code) {
    switch (code) {
        case 1: return AV_PIX_FMT_RGBA;
        case 3: return AV_PIX_FMT_BGR24;
        case 4: return AV_PIX_FMT_BGRA;
        default: return AV_PIX_FMT_RGB24;
    }
}

}  // namespace

// One open movie: its picture stream and the decoder's place in it.
class MvMovieFile {
public:
    // Also runs for a movie that open() gave up on halfway. The FFmpeg free calls accept pointers
    // that are still null, so no step needs to know how far opening got.
    ~MvMovieFile() {
        const FfmpegCalls* f = ffmpeg();
        if (!f) return;
        if (scaler_) f->swsFree(scaler_);
        f->frameFree(&current_);
        f->frameFree(&next_);
        f->packetFree(&packet_);
        f->freeContext(&codec_);
        f->closeInput(&format_);
    }

    // Sets *error ahead of each group of steps, so any early return already carries the right
    // code: a missing file gives kMvOpenFailed, a file without a decodable video stream
    // kMvRenderFailed, a picture size out of range kMvBadHeader. Only the end sets kMvOk. When
    // moving a step, check which code is in force there.
    static std::unique_ptr<MvMovieFile> open(const std::string& path, int* error) {
        *error = kMvOpenFailed;
        if (path.empty() || !isOrdinaryFile(path)) return nullptr;
        *error = kMvRenderFailed;
        const FfmpegCalls* f = ffmpeg();
        if (!f) return nullptr;
        std::unique_ptr<MvMovieFile> m(new MvMovieFile);
        if (f->openInput(&m->format_, path.c_str(), nullptr, nullptr) < 0) return nullptr;
        *error = kMvBadHeader;
        if (f->findStreamInfo(m->format_, nullptr) < 0) return nullptr;
        const AVCodec* decoder = nullptr;
        m->stream_ = f->findBestStream(m->format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        *error = kMvRenderFailed;
        if (m->stream_ < 0 || !decoder) return nullptr;
        AVStream* stream = m->format_->streams[m->stream_];
        m->codec_ = f->allocContext(decoder);
        if (!m->codec_ || f->parametersToContext(m->codec_, stream->codecpar) < 0) return nullptr;
        // Must be set before the codec is opened to have an effect.
        m->codec_->thread_count = 1;
        if (f->openCodec(m->codec_, decoder, nullptr) < 0) return nullptr;
        *error = kMvBadHeader;
        // Bounds the output buffers: at 8192 by 8192 with four bytes per pixel a picture takes 256
        // MiB.
        if (m->codec_->width <= 0 || m->codec_->height <= 0 || m->codec_->width > 8192 ||
            m->codec_->height > 8192)
            return nullptr;
        m->width_ = m->codec_->width;
        m->height_ = m->codec_->height;
        m->timeBase_ = av_q2d(stream->time_base);
        // Many streams do not start at timestamp 0. Every time this class takes or gives is
        // counted from this stamp, so the first picture is at about 0 seconds.
        m->startPts_ = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        // The stream's own length is counted in its time base and is preferred; the container's is
        // in AV_TIME_BASE units. With neither, the length stays 0 unless measureDuration() finds
        // one.
        if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
            m->duration_ = double(stream->duration) * m->timeBase_;
        else if (m->format_->duration > 0)
            m->duration_ = double(m->format_->duration) / AV_TIME_BASE;
        const AVRational rate =
            stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        // Seconds per frame is the inverse of the rate, so 25/1 gives 0.04, which is also the
        // fallback when no rate is known.
        m->frameTime_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 0.04;
        m->packet_ = f->packetAlloc();
        m->current_ = f->frameAlloc();
        m->next_ = f->frameAlloc();
        if (!m->packet_ || !m->current_ || !m->next_) return nullptr;
        // Needs packet_, stream_, startPts_, timeBase_ and frameTime_, so it comes after all of
        // them are set.
        m->measureDuration();
        *error = kMvOk;
        return m;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    double duration() const { return duration_; }
    double frameTime() const { return frameTime_; }

    // The frame showing at `seconds` into `out` (width × height pixels in
    // the pixel format code); false when none could be decoded.
    bool frameAt(double seconds, int pixelFormat, uint8_t* out) {
        // Decoding only runs forward, so an earlier time needs a seek. A jump of more than a
        // second also seeks rather than decoding everything between. With the current frame at
        // 2.0, a request for 2.5 decodes on, while 1.9 or 3.1 seeks.
        if (!hasCurrent_ || seconds < currentAt_ - 1e-6 || seconds > currentAt_ + 1.0)
            seek(seconds);
        for (;;) {
            // Steps on while the next frame is already due. At 25 frames per second a request for
            // 0.1 moves through 0, 0.04 and 0.08 and stops with 0.12 waiting in next_. The small
            // tolerance absorbs rounding in the times.
            if (hasNext_ && nextAt_ <= seconds + 1e-6) {
                std::swap(current_, next_);
                currentAt_ = nextAt_;
                hasCurrent_ = true;
                hasNext_ = false;
                continue;
            }
            // Either the waiting frame lies after the time asked for, or there are no more; in
            // both cases current_ is the one to show.
            if (hasNext_ || ended_) break;
            // After a swap next_ still holds the old picture; receiving a frame releases that
            // before filling it again.
            hasNext_ = decode(next_, &nextAt_);
        }
        if (!hasCurrent_ && hasNext_) {
            // Before the first frame: the first frame.
            std::swap(current_, next_);
            currentAt_ = nextAt_;
            hasCurrent_ = true;
            hasNext_ = false;
        }
        return hasCurrent_ && convert(pixelFormat, out);
    }

private:
    MvMovieFile() = default;

    // The length is where the last picture ends, read from the file's last
    // megabytes: MPEG program streams stamp few packets, and the length
    // libavformat estimates from them (or the bit rate) falls short.
    void measureDuration() {
        const FfmpegCalls* f = ffmpeg();
        // The size is negative when it is unknown, and then the length from the headers stands.
        const int64_t size = format_->pb ? f->ioSize(format_->pb) : -1;
        if (size <= 0) return;
        // Starts 2 MiB before the end, or at byte 0 in a smaller file. Containers that refuse
        // seeking by byte keep the length from their headers.
        if (f->seekFrame(format_, -1, std::max<int64_t>(0, size - (2 << 20)), AVSEEK_FLAG_BYTE) < 0)
            return;
        double end = 0;
        int64_t delay = 0;  // presentation after decoding, where both are stamped
        while (f->readFrame(format_, packet_) >= 0) {
            const AVPacket& p = *packet_;
            if (p.stream_index == stream_ && (p.pts != AV_NOPTS_VALUE || p.dts != AV_NOPTS_VALUE)) {
                // Remembers the latest gap between the two stamps for packets that have only a
                // decoding stamp. After a packet with pts 3 and dts 1, one with only dts 10 counts
                // as shown at 12.
                if (p.pts != AV_NOPTS_VALUE && p.dts != AV_NOPTS_VALUE) delay = p.pts - p.dts;
                const int64_t shown = p.pts != AV_NOPTS_VALUE ? p.pts : p.dts + delay;
                double at = double(shown - startPts_) * timeBase_;
                at += p.duration > 0 ? double(p.duration) * timeBase_ : frameTime_;
                // Packets arrive in decoding order, so the last one read need not be the last one
                // shown; hence the maximum.
                end = std::max(end, at);
            }
            f->packetUnref(packet_);
        }
        if (end > 0) duration_ = end;
        // The scan leaves the reading place at the end of the file, so go back to the start.
        f->seekFrame(format_, stream_, startPts_, AVSEEK_FLAG_BACKWARD);
    }

    // Goes to a key frame at or before the time, from which frameAt() decodes forward. With a time
    // base of 1/1000 and a start stamp of 500, 2 seconds becomes stamp 2500.
    void seek(double seconds) {
        const FfmpegCalls* f = ffmpeg();
        const int64_t ts = startPts_ + int64_t(std::max(0.0, seconds) / timeBase_);
        f->seekFrame(format_, stream_, ts, AVSEEK_FLAG_BACKWARD);
        // Drops pictures the decoder still holds from the old place. It also lets a decoder that
        // was drained at the end take packets again.
        f->flushBuffers(codec_);
        // The frames held belong to the old place, so neither may be compared with the new time.
        hasCurrent_ = hasNext_ = ended_ = draining_ = false;
    }

    // The next frame of the stream and its time; false at the end.
    bool decode(AVFrame* frame, double* at) {
        const FfmpegCalls* f = ffmpeg();
        // Asks the decoder for a picture first and feeds it a packet only when it wants more,
        // because one packet may yield no picture or several.
        for (;;) {
            const int got = f->receiveFrame(codec_, frame);
            if (got == 0) {
                int64_t pts = frame->best_effort_timestamp;
                // A picture without any stamp is placed one frame time after the current one, or
                // at 0 when there is none.
                if (pts == AV_NOPTS_VALUE) pts = frame->pts;
                *at = pts == AV_NOPTS_VALUE ? (hasCurrent_ ? currentAt_ + frameTime_ : 0)
                                            : double(pts - startPts_) * timeBase_;
                return true;
            }
            // EAGAIN means the decoder needs input. Any other result, or EAGAIN when there is no
            // input left, ends the stream until the next seek.
            if (got != AVERROR(EAGAIN) || draining_) {
                ended_ = true;
                return false;
            }
            int read;
            // Packets of other streams, such as sound, are released unread; each packet read must
            // be released before the next one.
            while ((read = f->readFrame(format_, packet_)) >= 0 && packet_->stream_index != stream_)
                f->packetUnref(packet_);
            if (read < 0) {
                draining_ = true;
                // A null packet tells the decoder that the input is over, and the loop goes on to
                // collect the pictures it was holding back.
                f->sendPacket(codec_, nullptr);
                continue;
            }
            // The result is not checked: if the decoder rejects a damaged packet, the loop goes on
            // to the next one.
            f->sendPacket(codec_, packet_);
            f->packetUnref(packet_);
        }
    }

    bool convert(int pixelFormat, uint8_t* out) {
        const FfmpegCalls* f = ffmpeg();
        // Reuses the scaler while sizes and formats stay the same and replaces it otherwise. The
        // source size comes from the frame, as it can change within a stream, while the output
        // keeps the size found on opening.
        scaler_ = f->swsContext(
            scaler_, current_->width, current_->height, AVPixelFormat(current_->format), width_,
            height_, pixelFormatOf(pixelFormat), SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler_) return false;
        uint8_t* planes[4] = {out, nullptr, nullptr, nullptr};
        // Rows are packed without padding: a width of 320 at 3 bytes per pixel gives a stride of
        // 960. The buffer must hold height_ such rows.
        int strides[4] = {width_ * MvVideoFrame::bytesPerPixel(pixelFormat), 0, 0, 0};
        return f->swsScale(scaler_, current_->data, current_->linesize, 0, current_->height, planes,
                           strides) > 0;
    }

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* current_ = nullptr;
    AVFrame* next_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
    int width_ = 0, height_ = 0;
    double timeBase_ = 1;
    int64_t startPts_ = 0;
    double duration_ = 0;
    double frameTime_ = 0.04;
    // The first two say whether current_ and next_ hold a usable picture. draining_ is set once
    // the input has run out, ended_ once the decoder has nothing more to give. Only seek() clears
    // the last two.
    bool hasCurrent_ = false, hasNext_ = false, ended_ = false, draining_ = false;
    double currentAt_ = 0, nextAt_ = 0;
};

// Goes through the same full opening as playback, including the measuring of the length, and then
// discards the movie. The caller may pass null for error.
bool mvMovieOpens(const std::string& path, int* error) {
    int ignored;
    if (!error) error = &ignored;
    return MvMovieFile::open(path, error) != nullptr;
}

// A MIME type decides on its own unless it is empty or the generic application/octet-stream; only
// then does the name's extension count. Both are compared in lower case.
bool mvLooksLikeMovie(const std::string& mimeType, const std::string& name) {
    std::string mime = mimeType.substr(0, mimeType.find(';'));
    for (char& c : mime) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (mime.rfind("video/", 0) == 0) return true;
    if (!mime.empty() && mime != "application/octet-stream") return false;
    // Cuts off a URL's query and fragment, so "clip.MP4?t=1" is judged by "mp4".
    std::string path = name.substr(0, name.find_first_of("?#"));
    for (char& c : path) c = char(std::tolower(static_cast<unsigned char>(c)));
    const size_t dot = path.rfind('.');
    // A dot followed by a slash belongs to a directory, so "a.mpg/readme" has no extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    const std::string ext = path.substr(dot + 1);
    static const char* const kExtensions[] = {"mpg", "mpeg", "mpe",  "m1v", "mp4", "m4v",
                                              "mov", "avi",  "webm", "mkv", "ogv"};
    for (const char* e : kExtensions)
        if (ext == e) return true;
    return false;
}

// ---- the player

MvMoviePlayer::MvMoviePlayer(MvManager* manager, MvPullDataSource* source)
    : MvPlayer(manager), clock_(manager->getShared()->clock), source_(source) {}

// release() comes first, so that the clock callback is cancelled before the output and the
// player's own renderer go.
MvMoviePlayer::~MvMoviePlayer() {
    release();
    if (own_) own_->disconnect();
    if (output_) output_->unref();
}

// Null until the file has been opened. After that a connected renderer takes precedence, and the
// player's own stands in when there is none or the input is of another kind.
MvVideoRenderer* MvMoviePlayer::getVideoRenderer() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!output_) return nullptr;
    auto* connected = dynamic_cast<MvVideoRenderer*>(output_->getConnectedInput());
    return connected ? connected : own_.get();
}

double MvMoviePlayer::clockNow() const {
    MvTime now;
    clock_->getTime(&now);
    return now.toSeconds();
}

// Call with mutex_ held. The first call registers the clock callback and later ones only change
// its interval; if registering fails, the next call tries again. Doing nothing after release keeps
// a cancelled callback from being registered anew.
void MvMoviePlayer::arm(double seconds) {
    if (released_) return;
    if (registered_) {
        clock_->setInterval(handle_, MvTime(seconds));
    } else {
        registered_ = clock_->registerCallback(tick, MvTime(seconds), &handle_, this) == 1;
    }
}

int MvMoviePlayer::setEventListener(MvEventListener* listener) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Waits out a delivery running on another thread, so that the old listener is no longer being
    // called when this returns. A listener that calls this from its own callback must not wait, as
    // it would be waiting for itself.
    delivered_.wait(
        lock, [&] { return !delivering_ || deliveringThread_ == std::this_thread::get_id(); });
    if (released_) return 0;
    listener_ = listener;
    if (!listener) return 1;
    // Makes the next tick report the outcome, prefetched with duration or the error, to the new
    // listener even if the file was opened long ago.
    answered_ = false;
    prefetchWanted_ = true;
    arm(0);
    return 1;
}

// Returns 1 once the request is noted, not when the file is open; the outcome comes as an event.
// Asking again repeats that event without opening the file again.
int MvMoviePlayer::prefetch() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (released_) return 0;
    answered_ = false;
    prefetchWanted_ = true;
    arm(0);
    return 1;
}

int MvMoviePlayer::startUp() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (released_) return 0;
    prefetchWanted_ = true;
    // Forces the next tick with an open file to draw, even at an unchanged position, and to send a
    // frame sync event afterwards.
    startUpWanted_ = true;
    arm(0);
    return 1;
}

int MvMoviePlayer::getLoop() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return schedule_.loop;
}

int MvMoviePlayer::stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (released_) return 0;
    // Stays in force until setSchedule() clears it.
    stopRequested_ = true;
    arm(0);
    return 1;
}

int MvMoviePlayer::listOutputs(std::vector<std::string>* names) const {
    if (!names) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    names->clear();
    if (output_) names->push_back("Video");
    return 1;
}

MvOutputConnectable* MvMoviePlayer::getOutputConnectable(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!output_ || name != "Video") return nullptr;
    // The reference added here belongs to the caller, who has to give it back.
    output_->ref();
    return output_;
}

void MvMoviePlayer::setSchedule(const MvSchedule& schedule) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (released_) return;
    const double now = clockNow();
    // A new start time begins a new run, with no distance covered yet.
    if (!hasSchedule_ || schedule.start != schedule_.start) {
        progress_ = MvProgress{schedule.start, 0};
    } else if (schedule.rate != schedule_.rate && now > progress_.origin) {
        // Banks the distance covered at the old rate before the new one applies: with origin 10,
        // offset 0 and rate 2, a change at 13 gives origin 13 and offset 6. The offset is a
        // distance without direction, hence the absolute value; a NaN rate adds nothing.
        const double speed = std::isnan(schedule_.rate) ? 0 : std::fabs(schedule_.rate);
        progress_ = MvProgress{now, progress_.offset + (now - progress_.origin) * speed};
    }
    schedule_ = schedule;
    hasSchedule_ = true;
    // Lets onTick() tell a run that began under this schedule from a start time that had already
    // passed when it was set.
    scheduleTime_ = now;
    stopRequested_ = false;
    arm(0);
}

int MvMoviePlayer::isPrefetched() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return prefetched_;
}

int MvMoviePlayer::isUsable() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (released_ || error_) return 0;
    // Besides answering, this prompts a wanted but still unfinished opening to be tried at once.
    if (prefetchWanted_ && !prefetched_) arm(0);
    return 1;
}

void MvMoviePlayer::release() {
    bool cancel;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (released_) return;
        // Set before cancelling, so that a tick under way gives up at its next check and arm() no
        // longer touches the clock.
        released_ = true;
        cancel = registered_;
    }
    // Done without the lock, because a tick under way takes mutex_ itself. Only after this may
    // file_ go, since show() uses it without the lock.
    if (cancel) clock_->cancel(handle_);
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = nullptr;
    source_ = nullptr;
    file_.reset();
    playing_ = false;
    setCurrentState(kMvStateIdle);
}

void MvMoviePlayer::tick(uint32_t, void* data) { static_cast<MvMoviePlayer*>(data)->onTick(); }

// Returns false when the tick has nothing more to do: the player was released or the data is not
// there yet. True means carry on, which includes a failed opening that still has to be reported.
// The slow work runs unlocked on local variables, and the results move into the members together
// at the end.
bool MvMoviePlayer::openWhenReady() {
    MvPullDataSource* source;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (released_) return false;
        // An attempt is final either way: after a success or an error the file is not opened
        // again.
        if (!prefetchWanted_ || prefetched_ || error_) return true;
        source = source_;
    }
    const std::string path = source && source->dataAvailable() ? source->getLocalFileName() : "";
    if (path.empty()) {
        std::lock_guard<std::mutex> lock(mutex_);
        // No local file yet, so look again in 50 milliseconds.
        arm(0.05);
        return false;
    }
    int error = 0;
    std::unique_ptr<MvMovieFile> file = MvMovieFile::open(path, &error);
    MvVideoOutputConnectable* output = nullptr;
    std::unique_ptr<MvVideoFrame> ownFrame;
    if (file) {
        output = new MvVideoOutputConnectable;
        ownFrame = MvVideoFrame::create(file->width(), file->height(), 0);
        if (output->initFormats(file->width(), file->height(), 0, 0) != kMvOk || !ownFrame) {
            error = kMvRenderFailed;
            // Dropping the file sends this failure down the same path as a movie that did not
            // open; the output is given back there.
            file.reset();
        }
    }
    // Without a renderer of the caller's (a first frame asked for), the
    // player's own holds the picture.
    std::unique_ptr<MvBaseVideoRenderer> own;
    if (file) {
        own = std::make_unique<MvBaseVideoRenderer>(getManager());
        // The renderer gets a plain pointer while ownFrame keeps ownership, so the frame must live
        // as long as the renderer uses it.
        own->putEmptyFrame(ownFrame.get());
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The player may have been released while the file was being opened, so this is checked again
    // before anything is stored.
    if (released_ || !file) {
        if (output) output->unref();
        if (!released_) error_ = error;
        return !released_;
    }
    // Read before the move below, which leaves file empty.
    duration_ = file->duration();
    file_ = std::move(file);
    output_ = output;
    ownFrame_ = std::move(ownFrame);
    own_ = std::move(own);
    prefetched_ = true;
    setCurrentState(kMvStatePrefetched);
    return true;
}

// Decides everything under the lock, collecting the events and the position to show, and acts on
// them after letting go of it, since drawing is slow and a listener may call back into the player.
void MvMoviePlayer::onTick() {
    if (!openWhenReady()) return;
    std::vector<MvEvent> events;
    // Negative means there is nothing to draw; real positions are clamped to 0 or more.
    double showAt = -1;
    bool synced = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (released_) return;
        if (error_) {
            if (!answered_) events.emplace_back(kMvEventError, error_);
            answered_ = true;
        } else if (prefetched_) {
            if (!answered_) {
                // Only the picture stream is opened here, and the event says so by carrying
                // kMvPrefetchAudioFailed.
                events.emplace_back(kMvEventPrefetched, kMvPrefetchAudioFailed);
                events.emplace_back(kMvEventDuration, 0, MvTime(duration_));
                answered_ = true;
            }
            const double now = clockNow();
            const bool backwards = hasSchedule_ && schedule_.rate < 0;
            // Before a run starts, the picture shown is the one it will start from: the first, or
            // the last at a negative rate.
            double position = backwards ? duration_ : 0;
            if (hasSchedule_) {
                MvPlayState state = mvPlayStateAt(schedule_, duration_, progress_, now);
                // A stop keeps the position but counts as neither playing nor ended, so the
                // listener hears stopped without end of media. The infinite next time asks for no
                // further tick.
                if (stopRequested_)
                    state = MvPlayState{false, false, state.position,
                                        std::numeric_limits<double>::infinity()};
                // Events come from comparing the new state with the one at the previous tick, so
                // each change is reported once.
                if (state.playing && !playing_) {
                    events.emplace_back(kMvEventPlaying);
                } else if (!state.playing && playing_) {
                    if (state.ended) events.emplace_back(kMvEventEndOfMedia);
                    events.emplace_back(kMvEventStopped);
                } else if (!state.playing && state.ended && schedule_.start > lastLook_ &&
                           schedule_.start >= scheduleTime_) {
                    // The whole run fell between two ticks, as with a start at 5.01 and a length
                    // of 0.02 when the ticks came at 5.00 and 5.05. The listener still gets the
                    // full sequence.
                    events.emplace_back(kMvEventPlaying);
                    events.emplace_back(kMvEventEndOfMedia);
                    events.emplace_back(kMvEventStopped);
                }
                playing_ = state.playing;
                lastLook_ = now;
                // The position counts down from the duration at a negative rate.
                if (playing_ || state.ended || now >= schedule_.start) position = state.position;
                setCurrentState(playing_ ? kMvStateRunning : kMvStatePrefetched);
                double wait = state.next - now;
                if (playing_) {
                    // Frames fall due faster at higher speed: 0.04 seconds per frame at rate 2
                    // means a tick every 0.02. The lower bound avoids dividing by zero at rate 0.
                    const double speed = std::max(1e-3, std::fabs(schedule_.rate));
                    wait = std::min(wait, file_->frameTime() / speed);
                }
                // With no finite next moment the clock is not armed here; a later call such as
                // setSchedule() does that.
                if (std::isfinite(wait)) arm(std::max(0.0, wait));
            }
            position = std::clamp(position, 0.0, duration_);
            // An unchanged position is not decoded and drawn again unless startUp() asked for it.
            if (startUpWanted_ || position != shown_) showAt = position;
            synced = startUpWanted_;
            startUpWanted_ = false;
        }
    }
    // Drawing comes before the events, so a listener told of the frame sync finds the frame
    // already handed over.
    if (showAt >= 0) show(showAt);
    if (synced) events.emplace_back(kMvEventFrameSync);
    deliver(events);
}

void MvMoviePlayer::show(double seconds) {
    KqrWaitNotify& frameLock = getShared()->frameLock;
    MvVideoOutputConnectable* output;
    MvBaseVideoRenderer* own;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        output = output_;
        own = own_.get();
        // Noted before drawing and whatever its result, so a position that failed to draw is not
        // retried at every tick.
        shown_ = seconds;
    }
    if (!output) return;
    auto draw = [&](MvInputConnectable* input) {
        // frameLock is held only while frames pass to and from the input, not during the slow
        // decoding between.
        frameLock.lock();
        MvFrame* frame = input->getEmptyFrame(MvTime());
        auto* video = dynamic_cast<MvVideoFrame*>(frame);
        // A frame of another kind cannot be drawn into and goes straight back to its input.
        if (!video && frame) input->putEmptyFrame(frame);
        frameLock.unlock();
        if (!video) return;
        // The size is compared first because frameAt() writes the movie's full width and height
        // into the frame's pixels.
        video->lock();
        // Only the clock's thread decodes: file_ goes only once it is cancelled.
        const bool drawn = video->getWidth() == file_->width() &&
                           video->getHeight() == file_->height() &&
                           file_->frameAt(seconds, video->getPixelFormat(), video->getPixelData());
        if (drawn) video->setDataSize(video->getImageSize());
        video->unlock();
        frameLock.lock();
        // A frame taken from the input is handed on in either case, as due or as empty again, so
        // that none is lost to it.
        if (drawn) {
            input->frameDue(video);
        } else {
            input->putEmptyFrame(video);
        }
        frameLock.unlock();
    };
    // When the output has no input to draw into, the player's own renderer takes the picture.
    if (!output->withInput(draw)) draw(own);
}

// Calls the listener without mutex_, so it may use the player from its callback. delivering_ and
// the thread's id are what setEventListener() waits on meanwhile. Events that find no listener are
// dropped.
void MvMoviePlayer::deliver(const std::vector<MvEvent>& events) {
    if (events.empty()) return;
    MvEventListener* listener;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        listener = listener_;
        if (!listener) return;
        delivering_ = true;
        deliveringThread_ = std::this_thread::get_id();
    }
    // Each event is copied, as the callback takes a pointer it could write through.
    for (MvEvent event : events) listener->eventCallback(&event);
    std::lock_guard<std::mutex> lock(mutex_);
    delivering_ = false;
    delivered_.notify_all();
}
