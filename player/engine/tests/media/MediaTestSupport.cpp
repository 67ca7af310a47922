/*
 * Builds small sound and GIF files and drives a world on a manual media clock for the media tests.
 * SetUp creates the manager and keeps its clock; loadWorld then serves a world text, serveRequest
 * or failRequest answers the file requests it causes, and advance moves time. Work on nodes goes
 * to the manager thread through onManager. These helpers end with settle, so that a test reads
 * fields after the queued work is done.
 */
#include "MediaTestSupport.h"

#include <gif_lib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
void put16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }
void put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
}  // namespace

std::string silentWav(double seconds) {
    const uint32_t rate = 8000;
    // Whole samples are counted before doubling, so the byte length is even: 1.5 s gives 12000
    // samples and 24000 bytes.
    const uint32_t bytes = uint32_t(seconds * rate) * 2;
    std::string s = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the fmt chunk and 8 of the data
    // header make 36, plus the samples.
    put32(s, 36 + bytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, 1);  // mono
    put32(s, rate);
    put32(s, rate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, bytes);
    s.append(bytes, '\0');
    return s;
}

std::string toneWav(double seconds, double hertz) {
    const uint32_t rate = 44100;
    const uint32_t frames = uint32_t(seconds * rate);
    std::string s = "RIFF";
    put32(s, 36 + frames * 2);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, 1);
    put32(s, rate);
    put32(s, rate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        put16(s, uint16_t(int16_t(std::lrint(16383 * std::sin(2 * M_PI * hertz * i / rate)))));
    return s;
}

std::string midiNote() {
    // 480 ticks a beat at 120 beats a minute: the note is off 1920 ticks on.
    static const unsigned char kBytes[] = {
        'M',  'T',  'h',  'd',  0,    0,    0,    6,    0,  0,    0,    1, 0x01,
        0xe0, 'M',  'T',  'r',  'k',  0,    0,    0,    16, 0,    0xc0, 0, 0,
        0x90, 0x3c, 0x64, 0x8f, 0x00, 0x80, 0x3c, 0x40, 0,  0xff, 0x2f, 0};
    // The length is passed because the bytes contain zeros, at which a plain C string would end.
    return std::string(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}

void writeGif(const std::string& path, int width, int height, const std::vector<GifImage>& images) {
    GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    // The version has to be set before the screen descriptor, since giflib writes the file header
    // along with it.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    for (const GifImage& image : images) {
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, image.delay, image.transparent};
        GifByteType extension[4];
        const size_t n = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), extension);
        EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, false, nullptr);
        std::vector<GifPixelType> row(size_t(image.width));
        for (int y = 0; y < image.height; ++y) {
            // pixels must hold width x height entries; row y starts at y * width. giflib takes a
            // writable line, hence the copy.
            std::memcpy(row.data(), image.pixels.data() + size_t(y * image.width), row.size());
            EGifPutLine(gif, row.data(), image.width);
        }
    }
    EGifCloseFile(gif, &error);
    // giflib copied the colour map for the screen, so this one is still ours to free.
    GifFreeMapObject(map);
}

void MediaWorldTest::SetUp() {
    // The switch must be on while WorldTest::SetUp creates the manager, and goes off again so that
    // managers created later are not affected.
    MvManager::useManualClocks(1);
    WorldTest::SetUp();
    MvManager::useManualClocks(0);
    ASSERT_NE(manager->getMediaManager(), nullptr);
    clock = dynamic_cast<MvManualClock*>(manager->getMediaManager()->getClock());
    ASSERT_NE(clock, nullptr);
}

void MediaWorldTest::TearDown() { WorldTest::TearDown(); }

YpNode* MediaWorldTest::loadWorld(const std::string& body, const char* name) {
    serveWorld("file://" + dir.file("world.wrl"), "#VRML V2.0 utf8\n" + body);
    YpNode* node = nullptr;
    EXPECT_TRUE(waitFor([&] { return (node = named(name)) != nullptr; })) << "no node " << name;
    settle();
    return node;
}

void MediaWorldTest::serveRequest(size_t i, const char* mimeType) {
    ASSERT_TRUE(waitFor([&] { return host.taken().size() > i; }));
    const ManualHost::Request r = host.taken()[i];
    const std::string name = r.url.substr(r.url.rfind('/') + 1);
    // Set by the host's thread, polled below and captured by reference, so this function must not
    // return before that thread has ended.
    std::atomic<bool> served{false};
    std::thread hostThread([&] {
        serve(r, dir.read(name), mimeType);
        served = true;
    });
    const ::testing::AssertionResult returned = waitFor([&] {
        clock->advance(0);
        return served.load();
    });
    if (!returned) {
        // The host's thread is stuck inside the engine: nothing can join it.
        ADD_FAILURE() << "the host's transfer of " << name
                      << " never returned: " << returned.message();
        std::fflush(stdout);
        std::abort();
    }
    hostThread.join();
    clock->advance(0);
    settle();
}

void MediaWorldTest::failRequest(size_t i) {
    ASSERT_TRUE(waitFor([&] { return host.taken().size() > i; }));
    const ManualHost::Request r = host.taken()[i];
    scene->urlNotify(r.url.c_str(), 1, r.fetch);
    settle();
}

void MediaWorldTest::advance(double seconds) {
    clock->advance(seconds);
    settle();
}

void MediaWorldTest::runSceneTo(double seconds) {
    // The slack of 1e-6 absorbs the rounding of summed twelfths, and 1000 ticks, about 83 s, bound
    // the loop if the scene's time stands still.
    for (int i = 0; i < 1000 && manager->getCurrentTime().getSeconds() < seconds - 1e-6; ++i)
        advance(1.0 / 12);
}

void MediaWorldTest::onManager(const std::function<void()>& fn) {
    WorldTest::onManager(fn);
    settle();
}

void MediaWorldTest::sendTime(YpNode* node, const char* field, double seconds) {
    onManager([&] {
        // The value is stored first because the event names just the field's index; the node finds
        // the new value in the field.
        static_cast<YpSFTime*>(fieldOf(node, field))->value = YpTime::fromSeconds(seconds);
        YpNodeFields::sendEventIn(node->getFieldBlock(), fieldIndex(node, field));
    });
}

bool MediaWorldTest::boolValue(YpNode* node, const char* field) {
    return static_cast<YpSFBool*>(fieldOf(node, field))->value != 0;
}

double MediaWorldTest::timeValue(YpNode* node, const char* field) {
    return static_cast<YpSFTime*>(fieldOf(node, field))->value.getSeconds();
}
