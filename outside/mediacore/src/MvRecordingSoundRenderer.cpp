/*
 * Stands in for a sound output by logging each call with its raw arguments and keeping the
 * settings that result. Both sit under one mutex, and the readers return copies.
 */
#include <mediacore/MvRecordingSoundRenderer.h>

#include <algorithm>
#include <cmath>

namespace {
float clampTo(float v, float low, float high) {
    // NaN becomes `low`: a NaN volume is logged as NaN but kept as 0.
    return std::isnan(v) ? low : std::clamp(v, low, high);
}
}  // namespace

// Callers already hold `mutex_`; taking it here would deadlock.
void MvRecordingSoundRenderer::record(const char* operation, float a, float b, float c) {
    calls_.push_back(Call{operation, {a, b, c}});
}

int MvRecordingSoundRenderer::setPosition(float x, float y, float z) {
    std::lock_guard<std::mutex> lock(mutex_);
    record("setPosition", x, y, z);
    settings_.position[0] = x;
    settings_.position[1] = y;
    settings_.position[2] = z;
    return 1;
}

int MvRecordingSoundRenderer::setVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    record("setVolume", volume);
    settings_.volume = clampTo(volume, 0, 1);
    return 1;
}

int MvRecordingSoundRenderer::setPan(float pan) {
    std::lock_guard<std::mutex> lock(mutex_);
    record("setPan", pan);
    // Tested after logging, so a refused pan shows among the calls while the setting keeps its old
    // value.
    if (!canPan_) return kMvCannotPan;
    settings_.pan = std::isnan(pan) ? 0 : std::clamp(pan, -1.0f, 1.0f);
    return 1;
}

int MvRecordingSoundRenderer::setPriority(float priority) {
    std::lock_guard<std::mutex> lock(mutex_);
    record("setPriority", priority);
    settings_.priority = priority;
    return 1;
}

int MvRecordingSoundRenderer::setSpatialize(int on) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Any nonzero value is logged as 1.
    record("setSpatialize", float(on != 0));
    settings_.spatialize = on != 0;
    return 1;
}

std::vector<MvRecordingSoundRenderer::Call> MvRecordingSoundRenderer::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

MvRecordingSoundRenderer::Settings MvRecordingSoundRenderer::settings() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_;
}

void MvRecordingSoundRenderer::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Empties the log alone; the settings stay as last set.
    calls_.clear();
}
