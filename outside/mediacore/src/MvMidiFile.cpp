/*
 * Works out how long a Standard MIDI File lasts by walking its chunks and events, and turns such a
 * file into mono samples through fluidsynth. The two halves share no state: the measuring half
 * works on bytes in memory and needs no library, while the rendering half gets a path and lets
 * fluidsynth parse the file itself. The library's functions are looked up once and kept for the
 * process. A synth object exists for callers only if every step of opening worked, so rendering
 * does no checks of its own.
 */
#include "MvMidiFile.h"

#include <platform/Module.h>

#include <fluidsynth.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// A reader of the file's bytes that never passes their end.
struct Reader {
    const std::string& s;
    size_t at;
    size_t end;
    bool ok = true;

    // Past the end this gives 0 and clears ok, which nothing sets again, so a caller can do
    // several reads and check ok once afterwards.
    uint32_t byte() {
        if (at >= end) {
            ok = false;
            return 0;
        }
        return uint8_t(s[at++]);
    }
    uint32_t be(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | byte();
        return v;
    }
    // A variable-length quantity: at most four bytes.
    uint32_t vlq() {
        // Seven bits per byte, high bit set on all but the last: 0x81 0x48 gives (1 << 7) | 0x48 =
        // 200. A fourth byte that still has its high bit set fails the read.
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t b = byte();
            v = (v << 7) | (b & 0x7f);
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
    void skip(uint32_t n) {
        // Comparing with what is left, rather than adding n to at, cannot overflow, because at
        // never exceeds end.
        if (n > end - at) {
            ok = false;
            at = end;
        } else {
            at += n;
        }
    }
};

}  // namespace

double mvMidiDuration(const std::string& bytes) {
    Reader header{bytes, 0, bytes.size()};
    if (bytes.compare(0, 4, "MThd") != 0) return -1;
    header.skip(4);
    const uint32_t headerLength = header.be(4);
    const uint32_t format = header.be(2);
    const uint32_t tracks = header.be(2);
    const uint32_t division = header.be(2);
    if (!header.ok || headerLength < 6 || format > 2 || tracks == 0 || division == 0) return -1;
    // A header may be longer than the six bytes read above. If this skip runs out of bytes, the
    // first chunk read below fails and the result is -1.
    header.skip(headerLength - 6);
    // Ticks to seconds: SMPTE frames, or quarter notes at the tempo map's pace.
    const bool smpte = division & 0x8000;
    double smpteTicksPerSecond = 0;
    if (smpte) {
        // The high byte is the negated frame rate and the low byte the ticks per frame: 0xE728
        // gives 25 frames of 40 ticks, so 1000 ticks per second.
        const int fps = -int(int8_t(division >> 8));
        smpteTicksPerSecond = double(fps) * double(division & 0xff);
        if (smpteTicksPerSecond <= 0) return -1;
    }
    // Tempo changes from all tracks go into one map, since they apply to the whole file. It is
    // sorted by tick, and a later entry at the same tick replaces the earlier one.
    std::map<uint64_t, uint32_t> tempos;  // tick -> microseconds per quarter note
    uint64_t lastTick = 0;
    size_t at = header.at;
    for (uint32_t t = 0; t < tracks; ++t) {
        Reader chunk{bytes, at, bytes.size()};
        const uint32_t id = chunk.be(4);
        const uint32_t length = chunk.be(4);
        if (!chunk.ok || length > bytes.size() - chunk.at) return -1;
        at = chunk.at + length;
        if (id != 0x4d54726b) {  // not "MTrk": skipped, and no track
            // Cancels the loop's increment, with well-defined unsigned wrap when t is 0. The loop
            // still ends, as each foreign chunk uses up at least eight bytes and running out
            // returns -1.
            --t;
            continue;
        }
        // Bounded by this chunk's end, so a bad event length cannot read into the next track.
        Reader track{bytes, chunk.at, at};
        uint64_t tick = 0;
        uint32_t status = 0;
        while (track.ok && track.at < track.end) {
            tick += track.vlq();
            uint32_t b = track.byte();
            if (b == 0xff) {
                const uint32_t type = track.byte();
                const uint32_t n = track.vlq();
                if (type == 0x51 && n == 3) {
                    tempos[tick] = track.be(3);
                } else {
                    track.skip(n);
                }
                // Leaves before lastTick is updated, so silence between the last event and the end
                // marker does not count. A failed read is still caught after the loop.
                if (type == 0x2f) break;  // end of track
            } else if (b == 0xf0 || b == 0xf7) {
                track.skip(track.vlq());
            } else {
                // A byte without its high bit is already the first data byte of another event with
                // the previous status (running status).
                if (b & 0x80) {
                    status = b;
                    b = track.byte();
                } else if (!status) {
                    return -1;  // data with no status before it
                }
                const uint32_t kind = status & 0xf0;
                // Kinds 0xc0 and 0xd0 carry one data byte, which is already in b; the others have
                // a second one to consume.
                if (kind != 0xc0 && kind != 0xd0) track.byte();
            }
            if (!track.ok) return -1;
            lastTick = std::max(lastTick, tick);
        }
        if (!track.ok) return -1;
    }
    if (smpte) return double(lastTick) / smpteTicksPerSecond;
    double seconds = 0;
    uint64_t from = 0;
    // The tempo until the first change is 500000 microseconds per quarter note. At 480 ticks per
    // quarter, 960 ticks last 960 * 500000 / 1e6 / 480 = 1 second.
    uint32_t tempo = 500000;
    // Each pass adds the stretch before a change at the tempo in force until then. The return line
    // adds the stretch after the last change that counts.
    for (const auto& [tick, value] : tempos) {
        if (tick >= lastTick) break;
        seconds += double(tick - from) * tempo / 1e6 / division;
        from = tick;
        tempo = value;
    }
    return seconds + double(lastTick - from) * tempo / 1e6 / division;
}

namespace {

// The fluidsynth functions used here, typed from its header but found at run time, so the program
// starts without the library. The pointers may be used only when complete is true.
struct FluidCalls {
    decltype(&::new_fluid_settings) newSettings = nullptr;
    decltype(&::delete_fluid_settings) deleteSettings = nullptr;
    decltype(&::fluid_settings_setnum) setNum = nullptr;
    decltype(&::fluid_settings_setstr) setStr = nullptr;
    decltype(&::fluid_settings_setint) setInt = nullptr;
    decltype(&::new_fluid_synth) newSynth = nullptr;
    decltype(&::delete_fluid_synth) deleteSynth = nullptr;
    decltype(&::fluid_synth_sfload) sfload = nullptr;
    decltype(&::fluid_synth_write_float) writeFloat = nullptr;
    decltype(&::new_fluid_player) newPlayer = nullptr;
    decltype(&::delete_fluid_player) deletePlayer = nullptr;
    decltype(&::fluid_player_add) add = nullptr;
    decltype(&::fluid_player_play) play = nullptr;
    decltype(&::fluid_set_log_function) setLog = nullptr;
    bool complete = false;

    FluidCalls() {
        static const char* const kNames[] = {"libfluidsynth.so.3", "libfluidsynth.so.2", nullptr};
        plat::SystemLibrary library(kNames);
        library.find(newSettings, "new_fluid_settings", deleteSettings, "delete_fluid_settings",
                     setNum, "fluid_settings_setnum", setStr, "fluid_settings_setstr", setInt,
                     "fluid_settings_setint", newSynth, "new_fluid_synth", deleteSynth,
                     "delete_fluid_synth", sfload, "fluid_synth_sfload", writeFloat,
                     "fluid_synth_write_float", newPlayer, "new_fluid_player", deletePlayer,
                     "delete_fluid_player", add, "fluid_player_add", play, "fluid_player_play",
                     setLog, "fluid_set_log_function");
        complete = library.complete();
        // Its warnings (a missing instrument) are no errors of ours.
        if (complete)
            for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
                setLog(level, nullptr, nullptr);
    }
};

const FluidCalls* fluid() {
    // Built once, on first use, even with several threads calling. A failed lookup is remembered
    // too and not tried again.
    static const FluidCalls calls;
    return calls.complete ? &calls : nullptr;
}

// The General MIDI SoundFont: the system's default, else one Debian ships.
std::string soundFont() {
    static const char* const kFonts[] = {"/usr/share/sounds/sf2/default-GM.sf2",
                                         "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                         "/usr/share/sounds/sf2/TimGM6mb.sf2"};
    for (const char* font : kFonts) {
        struct stat st;
        if (::stat(font, &st) == 0 && S_ISREG(st.st_mode)) return font;
    }
    return {};
}

}  // namespace

// Frees in reverse order of creation, because the player uses the synth and the synth uses the
// settings. Handles that open() never reached are null and skipped.
MvMidiSynth::~MvMidiSynth() {
    const FluidCalls* f = fluid();
    if (!f) return;
    if (player_) f->deletePlayer(static_cast<fluid_player_t*>(player_));
    if (synth_) f->deleteSynth(static_cast<fluid_synth_t*>(synth_));
    if (settings_) f->deleteSettings(static_cast<fluid_settings_t*>(settings_));
}

std::unique_ptr<MvMidiSynth> MvMidiSynth::open(const std::string& path, int rate) {
    const FluidCalls* f = fluid();
    const std::string font = soundFont();
    if (!f || font.empty()) return nullptr;
    std::unique_ptr<MvMidiSynth> m(new MvMidiSynth);
    auto* settings = f->newSettings();
    // Each handle is stored before it is checked, so every early return below lets the destructor
    // free what was made so far.
    m->settings_ = settings;
    if (!settings) return nullptr;
    f->setNum(settings, "synth.sample-rate", rate);
    // The player moves with the samples rendered, not the wall clock.
    f->setStr(settings, "player.timing-source", "sample");
    f->setInt(settings, "synth.lock-memory", 0);
    auto* synth = f->newSynth(settings);
    m->synth_ = synth;
    if (!synth || f->sfload(synth, font.c_str(), 1) == FLUID_FAILED) return nullptr;
    auto* player = f->newPlayer(synth);
    m->player_ = player;
    if (!player || f->add(player, path.c_str()) != FLUID_OK || f->play(player) != FLUID_OK)
        return nullptr;
    return m;
}

// Renders both channels into separate buffers and averages them, so 1.0 and 0.5 give 0.75. The out
// buffer needs room for `frames` floats. fluid() cannot be null here, as open() makes no object
// without it.
void MvMidiSynth::render(float* out, int frames) {
    const size_t n = size_t(std::max(0, frames));
    std::vector<float> left(n), right(n);
    fluid()->writeFloat(static_cast<fluid_synth_t*>(synth_), frames, left.data(), 0, 1,
                        right.data(), 0, 1);
    for (int i = 0; i < frames; ++i) out[i] = 0.5f * (left[size_t(i)] + right[size_t(i)]);
}
