/*
 * Walks an effect graph backwards from a root tap, against the direction of the wires, adding up
 * the time between taps. Nodes wait in a queue ordered by time. The caller takes one with pop and
 * passes it to expand if the path should go on. An input tap leads to the outputs wired to it, an
 * output tap to the start or stop tap of its own effect. Visited taps are kept in chained sets,
 * which branches share for reading while adding to their own.
 */
#include <framework/KxWire.h>
#include <linkgraph/KxLGSearch.h>

// Both pools are static, so all searches share them, and the KxLGSearch constructor resets them.
// Nodes of one search must not be used once another has begun.
KxLGAllocList<KxLGMiniSet> KxLGMiniSet::mygAllocator(64);
KxLGAllocList<KxLGGraphNode> KxLGGraphNode::mygAllocator(64);

// The new set sees the keys of the set it extends but stores its own separately, so a branch costs
// no copy.
KxLGMiniSet::KxLGMiniSet(KxLGMiniSet* extends) : next(extends) {
    for (uint32_t& slot : slots) slot = empty;
}

// Folds the four bytes together and keeps six bits, the index of one of 64 slots. For 0x00010002
// the folded value ends in 3, so probing starts at slot 3.
uint32_t KxLGMiniSet::miniHash(uint32_t key) {
    return ((key >> 16) ^ (key >> 24) ^ (key >> 8) ^ key) & 63u;
}

bool KxLGMiniSet::isMember(uint32_t key) const {
    const uint32_t start = miniHash(key);
    for (const KxLGMiniSet* set = this; set != nullptr; set = set->next)
        // An empty slot does not end the scan: sets never lose keys, but the
        // key may have been placed past a slot filled later.
        for (uint32_t i = 0; i < 64; ++i)
            if (set->slots[(start + i) & 63u] == key) return true;
    return false;
}

// Probes onward from the hash slot: 3 and 67 both start at slot 3, so the second goes to slot 4.
// False means that 64 other keys fill this set, and the caller has to chain a new one. The value
// of empty cannot be stored as a key.
bool KxLGMiniSet::insert(uint32_t key) {
    const uint32_t start = miniHash(key);
    for (uint32_t i = 0; i < 64; ++i) {
        uint32_t& slot = slots[(start + i) & 63u];
        if (slot == key) return true;
        if (slot == empty) {
            slot = key;
            return true;
        }
    }
    return false;
}

// Times less than a millionth apart count as equal, so rounding in the sums does not decide the
// order.
int32_t KxLGGraphNodeComparator::operator()(KxLGGraphNode* const& a,
                                            KxLGGraphNode* const& b) const {
    const long double difference =
        static_cast<long double>(a->getTime()) - static_cast<long double>(b->getTime());
    if (difference < -1e-6L) return -1;
    if (difference > 1e-6L) return 1;
    return 0;
}

KxLGGraphNode::KxLGGraphNode(KxLGMiniSet* set, float t, const KxLGTapSpecifier& spec, bool selfLoop)
    : tap(spec), visited(set), time(t), throughSelfLoop(selfLoop) {}

namespace {
float addTime(float a, float b) {
    return static_cast<float>(static_cast<long double>(a) + static_cast<long double>(b));
}
}  // namespace

void KxLGGraphNode::queueConnectedNodes(KxLGGraphQueue& queue, uint32_t startId,
                                        bool& zeroDurationSeen, KxEffect* searchedEffect,
                                        float minimumDuration) {
    const uint32_t id = tap.getId();
    // Taps without an id are neither recorded nor cut off. Any other tap ends the path on its
    // second visit, except the start tap, from which a path that loops back goes on.
    if (id != KxLGTapSpecifier::noId) {
        if (id != startId && visited->isMember(id)) return;
        while (!visited->insert(id)) visited = new KxLGMiniSet(visited);
    }
    if (tap.getTapInputOutput() == KxLGTapSpecifier::Input)
        queueInputChildren(queue);
    else
        queueEffectChildren(queue, zeroDurationSeen, searchedEffect, minimumDuration);
}

void KxLGGraphNode::queueInputChildren(KxLGGraphQueue& queue) {
    KxEffect* effect = tap.getEffect();
    if (effect == nullptr) return;
    // Counted beforehand because a single wire can go on using the current set, while several need
    // one each.
    uint32_t count = 0;
    for (uint32_t i = 0; i < effect->getNumInputWires(); ++i)
        if (static_cast<long>(effect->getInputWire(i)->getToIndex()) == tap.getTapIndex()) ++count;
    const bool isStart = tap.getTapType() == KxEffect::TAP_START;
    for (uint32_t i = 0; i < effect->getNumInputWires(); ++i) {
        KxWire* wire = effect->getInputWire(i);
        if (static_cast<long>(wire->getToIndex()) != tap.getTapIndex()) continue;
        // Each branch of a fork gets its own set so that one path never cuts another.
        KxLGMiniSet* set = count == 1 ? visited : new KxLGMiniSet(visited);
        // Once set, the mark is handed on to all later nodes of the path. Wires add no time, so
        // the child keeps this node's time.
        const bool selfLoop = throughSelfLoop || (wire->getFromEffect() == effect && isStart);
        queue.insert(new KxLGGraphNode(set, time, KxLGTapSpecifier(wire), selfLoop));
    }
}

void KxLGGraphNode::queueEffectChildren(KxLGGraphQueue& queue, bool& zeroDurationSeen,
                                        KxEffect* searchedEffect, float minimumDuration) {
    KxEffect* effect = tap.getEffect();
    if (effect == nullptr) return;
    float d = effect->getDuration();
    const float c = effect->getCycleDuration();
    (void)effect->getEaseInDuration();
    const float e = effect->getEaseOutDuration();
    // Zero and negative durations are left alone, as they select their own cases below. With a
    // minimum of 0.5, a duration of 0.2 becomes 0.5, and 120 becomes 99.
    if (d > 99) d = 99;
    if (d > 0 && d < minimumDuration) d = minimumDuration;
    auto child = [&](KxEffect::TapType type, float at, KxLGMiniSet* set) {
        queue.insert(new KxLGGraphNode(set, at, KxLGTapSpecifier(effect, type), throughSelfLoop));
    };
    switch (effect->getOutputTapTypeFromIndex(tap.getTapIndex())) {
        case KxEffect::TAP_START_TIME: child(KxEffect::TAP_START, time, visited); break;
        case KxEffect::TAP_STOP_TIME:
        case KxEffect::TAP_PSEUDO_A:
            if (d == 0) {
                // An effect without duration counts as three seconds.
                child(KxEffect::TAP_START, addTime(time, 3.0f), visited);
                if (effect == searchedEffect) zeroDurationSeen = true;
            } else if (d > 0) {
                // The effect can end by running out or by being stopped, so the path forks. At
                // time 1 with duration 2 and ease-out 0.5, the start tap is queued at 3 and the
                // stop tap at 1.5.
                child(KxEffect::TAP_START, addTime(time, d), new KxLGMiniSet(visited));
                child(KxEffect::TAP_STOP, addTime(time, e), new KxLGMiniSet(visited));
            } else {
                child(KxEffect::TAP_STOP, addTime(time, e), visited);
            }
            break;
        case KxEffect::TAP_END_CYCLE_TIME:
            // The searched effect uses its duration instead of the cycle when it ends within the
            // first cycle: with cycle 5 and duration 3, it adds 3. Without wires on the tap, that
            // case queues nothing.
            if (effect != searchedEffect || c < d || d < 0)
                child(KxEffect::TAP_START, addTime(time, c), visited);
            else if (tap.hasWires())
                child(KxEffect::TAP_START, addTime(time, d), visited);
            break;
        // Other output taps end the path here.
        default: break;
    }
}

KxLGSearch::KxLGSearch(const KxLGTapSpecifier& root, bool expandRootAtOnce, float minimum)
    : queue(comparator),
      searchedEffect(root.getEffect()),
      startId(root.getId()),
      minimumDuration(minimum) {
    // The pools have to be reset before the first node and set are created from them below.
    KxLGMiniSet::mygAllocator.reset();
    KxLGGraphNode::mygAllocator.reset();
    auto* node = new KxLGGraphNode(new KxLGMiniSet(nullptr), 0.0f, root, false);
    // Expanding at once means that pop never hands out this root node, just what leads to it.
    if (expandRootAtOnce)
        expand(node);
    else
        queue.insert(node);
}

// Null means that the search is exhausted. The node is not expanded here, so a caller can cut a
// path by leaving out expand.
KxLGGraphNode* KxLGSearch::pop() { return queue.isEmpty() ? nullptr : queue.removeFirst(); }

void KxLGSearch::expand(KxLGGraphNode* node) {
    node->queueConnectedNodes(queue, startId, zeroSeen, searchedEffect, minimumDuration);
}
