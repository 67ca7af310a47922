/*
 * Enters each player in a set shared with its manager for as long as it lives, and gives the
 * optional parts of the player interface neutral defaults. claim() turns a bare pointer from
 * elsewhere into a counted reference through that set.
 */
#include <mediacore/MvManager.h>
#include <mediacore/MvPlayer.h>

#include "MvManagerShared.h"

MvPlayer* MvManagerShared::claim(MvPlayer* player) {
    std::lock_guard<std::mutex> lock(mutex);
    // The pointer is looked up before it is dereferenced, and the destructor needs the same lock
    // to erase it, so the object cannot vanish in between. refIfAlive() turns down a player whose
    // last reference is already gone.
    if (!player || !players.count(player) || !player->refIfAlive()) return nullptr;
    return player;
}

MvPlayer::MvPlayer(MvManager* manager)
    : manager_(manager), shared_(manager ? manager->getShared() : nullptr) {
    if (!shared_) return;
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->players.insert(this);
}

MvPlayer::~MvPlayer() {
    if (!shared_) return;
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->players.erase(this);
}

int MvPlayer::getLoop() const { return 0; }
int MvPlayer::stop() { return 1; }
int MvPlayer::setMediaTime(const MvTime&) { return 1; }
// A player with no separate prefetching simply starts.
int MvPlayer::prefetch() { return startUp(); }

int MvPlayer::listOutputs(std::vector<std::string>* names) const {
    if (names) names->clear();
    return 1;
}

MvOutputConnectable* MvPlayer::getOutputConnectable(const std::string&) { return nullptr; }
int MvPlayer::suspend() { return 1; }
int MvPlayer::isSuspended() const { return 0; }
int MvPlayer::resume() { return 1; }
void MvPlayer::setSchedule(const MvSchedule&) {}
MvSoundRenderer* MvPlayer::getSoundRenderer() { return nullptr; }
MvVideoRenderer* MvPlayer::getVideoRenderer() { return nullptr; }
int MvPlayer::isPrefetched() const { return 0; }
int MvPlayer::isUsable() { return 1; }
void MvPlayer::release() {}

void MvPlayer::setObserver(MvPlayerObserver* observer) {
    std::lock_guard<std::mutex> lock(observerMutex_);
    observer_ = observer;
}

void MvPlayer::notifySoundRendererChanged() {
    std::lock_guard<std::mutex> lock(observerMutex_);
    if (observer_) observer_->soundRendererChanged();
}

void MvPlayer::releaseBuilderReference() {
    // The exchange lets one caller through, so repeated calls drop the reference once.
    if (builderReference_.exchange(false)) unref();
}
