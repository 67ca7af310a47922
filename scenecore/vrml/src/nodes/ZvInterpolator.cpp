/*
 * Turns set_fraction into an output value by finding the keys around it and blending the matching
 * entries of keyValue. A concrete kind calls setUp in its constructor; after that a notification
 * touches the engine's trigger, and the engine calls interpolate when the output is needed.
 * computeInterval then yields an index and a fraction, from which evaluate produces the value. A
 * second part serves editing: when an entry of key or keyValue is inserted or deleted, the respond
 * methods make the matching change in the other field.
 */
#include <scenecore/SbPList.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoMField.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoNotification.h>
#include <scenecore/ZvInterpEngine.h>
#include <scenecore/ZvInterpolator.h>

#include <algorithm>
#include <vector>

SO_NODE_ABSTRACT_SOURCE(ZvInterpolator, ZvChildNode);

void ZvInterpolator::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(ZvInterpolator, ZvChildNode, "Interpolator");
}

ZvInterpolator::ZvInterpolator() {
    SO_NODE_CONSTRUCTOR(ZvInterpolator);
    SO_NODE_ADD_FIELD(key, (0.0f));
    SO_NODE_ADD_FIELD(set_fraction, (0.0f));
    emptyField(&key);
}

ZvInterpolator::~ZvInterpolator() = default;

void ZvInterpolator::destroy() {
    // Before the kind's fields go: value_changed lets go of the engine.
    if (engine_ != nullptr) {
        output_->disconnect();
        engine_->unref();
        // The null pointer tells notify and addToCopyDict that there is no engine during the rest
        // of the teardown.
        engine_ = nullptr;
    }
    ZvChildNode::destroy();
}

// Must run after the kind has added its fields, because the engine's output takes its type from
// valueChanged. The reference taken here is held until destroy.
void ZvInterpolator::setUp(SoMField* keyValue, SoField* valueChanged) {
    keyValue_ = keyValue;
    output_ = valueChanged;
    engine_ = new ZvInterpEngine(this, valueChanged->getTypeId());
    engine_->ref();
    valueChanged->connectFrom(engine_->getOutput());
}

// Changes made while disabled were dropped by notify, so switching on sends one notification to
// bring the output up to date. The flag has to be set first, or notify would drop that one too.
void ZvInterpolator::enable(int flag) {
    enabled_ = flag;
    if (flag) startNotify();
}

void ZvInterpolator::notify(SoNotList* list) {
    // A change of value_changed itself never travels up, and nothing does
    // while disabled.
    if (!enabled_ || list->getLastField() == output_) return;
    // The engine is still null while the constructors add their fields, and those already notify.
    if (engine_ != nullptr) engine_->trigger.touch();
    ZvChildNode::notify(list);
}

// keyValue_ and output_ are null until setUp has run; the null checks keep a null field from
// matching them.
ZvNode::FieldAccess ZvInterpolator::getFieldAccess(const SoField* field) const {
    if (field == &key || (field != nullptr && field == keyValue_)) return EXPOSED_FIELD;
    if (field == &set_fraction) return EVENT_IN;
    if (field != nullptr && field == output_) return EVENT_OUT;
    return ZvChildNode::getFieldAccess(field);
}

// The copy already has an engine of its own, made in its constructor. Pairing the two engines in
// the copy dictionary lets copied connections lead to that engine instead of to a further copy.
// The known flag is read before the base class call, since afterwards the node would be found in
// any case.
SoNode* ZvInterpolator::addToCopyDict() const {
    const bool known = checkCopy(this) != nullptr;
    SoNode* copy = ZvChildNode::addToCopyDict();
    if (known || copy == nullptr || engine_ == nullptr) return copy;
    auto* other = static_cast<ZvInterpolator*>(copy);
    if (other->engine_ != nullptr && checkCopy(engine_) == nullptr)
        addCopy(engine_, other->engine_);
    return copy;
}

// Equal neighbours are allowed and give a jump in the output. Only the first pair out of order is
// reported.
SbBool ZvInterpolator::checkKeyOrder(SoNodeList& badNodes, SbStringList& messages) {
    for (int i = 1; i < key.getNum(); ++i) {
        if (key[i] >= key[i - 1]) continue;
        badNodes.append(this);
        messages.append(new SbString("keys are not non-decreasing"));
        return FALSE;
    }
    return TRUE;
}

SbBool ZvInterpolator::checkKeyValueMultiple(SoNodeList& badNodes, SbStringList& messages) {
    const int numKeys = key.getNum();
    const int numValues = keyValue_ != nullptr ? keyValue_->getNum() : 0;
    // Three keys with 12 values pass, as four values per key, while 10 values fail. Without keys
    // only an empty keyValue passes, which also avoids a division by zero.
    const bool whole = numKeys > 0 ? numValues % numKeys == 0 : numValues == 0;
    if (whole) return TRUE;
    badNodes.append(this);
    messages.append(new SbString("number of key values is not a multiple of the number of keys"));
    return FALSE;
}

// A failed check does not stop the later ones, so the lists collect the problems of each check in
// one call.
SbBool ZvInterpolator::isValid(SoNodeList& badNodes, SbStringList& messages) {
    SbBool ok = checkKeyOrder(badNodes, messages);
    const int numValues = keyValue_ != nullptr ? keyValue_->getNum() : 0;
    if (usesValueGroups()) {
        if (!checkKeyValueMultiple(badNodes, messages)) ok = FALSE;
    } else if (numValues != key.getNum()) {
        badNodes.append(this);
        messages.append(new SbString("different number of keys and key values"));
        ok = FALSE;
    }
    if (!ZvChildNode::isValid(badNodes, messages)) ok = FALSE;
    return ok;
}

// Returns -1 when there are no values at all; callers that index with the result must rule that
// out first.
int ZvInterpolator::clampValueIndex(int index) const {
    const int numValues = keyValue_ != nullptr ? keyValue_->getNum() : 0;
    if (numValues == 0) return -1;
    return std::clamp(index, 0, numValues - 1);
}

void ZvInterpolator::evaluateOneValue(int index, float fraction) {
    const int i = clampValueIndex(index);
    // At the last key the second index is clamped back to the first: with three values, index 2
    // gives 2 and 2, so nothing past the end is read.
    if (i >= 0) writeValue(-1, i, clampValueIndex(index + 1), fraction);
}

// Here each key owns m values in a row. With two keys and six values m is 3, so index 0, fraction
// 0.25 and j = 1 give values[1] * 0.75 + values[4] * 0.25. The indices are clamped by the size of
// keyValue_, so values has to be that same field.
void ZvInterpolator::evaluateValueGroups(SoMFVec3f& out, const SoMFVec3f& values, int index,
                                         float fraction, bool normalise) {
    const int numKeys = key.getNum();
    if (numKeys < 1 || values.getNum() == 0) return;
    // Whole division: values left over at the end are ignored, and with fewer values than keys m
    // is 0 and out becomes empty.
    const int m = values.getNum() / numKeys;
    std::vector<SbVec3f> result(static_cast<size_t>(m));
    for (int j = 0; j < m; ++j) {
        const SbVec3f a = values[clampValueIndex(index * m + j)];
        SbVec3f v = a;
        if (fraction != 0.0f) {
            v = a * (1.0f - fraction) + values[clampValueIndex((index + 1) * m + j)] * fraction;
            // Opposite normals cancel: the first one is kept.
            if (normalise && v.normalize() == 0.0f) v = a;
        }
        result[static_cast<size_t>(j)] = v;
    }
    // One change after all values are written.
    const SbBool notifying = out.enableNotify(FALSE);
    out.setNum(m);
    if (m > 0) out.setValues(0, m, result.data());
    out.enableNotify(notifying);
    out.touch();
}

void ZvInterpolator::interpolate() {
    // computeInterval reads the first key without a check, so it needs at least one. With none,
    // the output keeps its value.
    if (key.getNum() < 1) return;
    int index = 0;
    float fraction = 0.0f;
    computeInterval(index, fraction);
    evaluate(index, fraction);
}

// Finds the key at or before f and how far f lies towards the next one. Keys 0, 0.5 and 1 with f =
// 0.75 give index 1 and fraction 0.5. Below the first key or beyond the last, the end key is used
// with fraction 0. The search relies on keys that do not decrease.
void ZvInterpolator::computeInterval(int& index, float& fraction) {
    const float f = set_fraction.getValue();
    const int n = key.getNum();
    const float* k = key.getValues(0);
    index = 0;
    fraction = 0.0f;
    if (n == 1 || f <= k[0]) return;
    if (f >= k[n - 1]) {
        index = n - 1;
        return;
    }
    int lo = 0, hi = n;
    const int c = cachedInterval_;
    // The interval found last time is tried first, which saves the search when f moves in small
    // steps. The range check is needed because keys may have been removed since then. A miss still
    // narrows the search to one side.
    if (c > 0 && c < n - 1) {
        if (f > k[c] && f < k[c + 1]) {
            index = c;
            fraction = (f - k[c]) / (k[c + 1] - k[c]);
            return;
        }
        if (f > k[c]) {
            lo = c + 1;
        } else {
            hi = c;
        }
    }
    // Only k[mid] is read, and mid stays below hi, so a hi of n is never used as an index here.
    while (lo + 1 < hi) {
        const int mid = (lo + hi) / 2;
        if (f < k[mid]) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    index = lo;
    // hi can be n only when f lay beyond the last key, handled above.
    fraction = hi < n && k[lo] < k[hi] ? (f - k[lo]) / (k[hi] - k[lo]) : 0.0f;
    cachedInterval_ = lo;
}

SbBool ZvInterpolator::respondToFieldChange(const ZvNodeChangeData* change, SbPList& changes,
                                            int flag) {
    if (change == nullptr || usesValueGroups())
        return ZvChildNode::respondToFieldChange(change, changes, flag);
    if (change->field == &key) return respondToKeyChange(change, changes, flag);
    if (change->field != nullptr && change->field == keyValue_)
        return respondToKeyValueChange(change, changes, flag);
    return FALSE;
}

// The code treats word 0 as an insertion and 1 as a deletion. The key field has already changed,
// so key[d] is the new key and its neighbours are d - 1 and d + 1. With flag FALSE nothing is
// edited and only the matching change is appended.
SbBool ZvInterpolator::respondToKeyChange(const ZvNodeChangeData* change, SbPList& changes,
                                          int flag) {
    const int d = change->index;
    const int kind = change->word;
    if (kind != 0 && kind != 1) return FALSE;
    if (flag && keyValue_ != nullptr && d >= 0) {
        const int numValues = keyValue_->getNum();
        if (kind == 1) {
            if (d < numValues) keyValue_->deleteValues(d, 1);
        } else if (d == 0) {
            keyValue_->insertSpace(0, 1);
            // The old first value has just moved to index 1 and is copied from there; -1 asks
            // writeValue for its default when there was none.
            writeValue(0, numValues > 0 ? 1 : -1, 1, 0.0f);
        } else if (d < numValues) {
            const int numKeys = key.getNum();
            const float a = d - 1 < numKeys ? key[d - 1] : 0.0f;
            const float b = d < numKeys - 1 ? key[d + 1] : 1.0f;
            // With keys 0, 0.25 and 1 after an insertion at d = 1, u is 0.25, so the new value
            // lies on the old curve and the animation keeps its shape.
            const float at = d < numKeys ? key[d] : a;
            // Equal neighbours would divide by zero: take the middle.
            const float u = b != a ? (at - a) / (b - a) : 0.5f;
            keyValue_->insertSpace(d, 1);
            writeValue(d, d - 1, d + 1, u);
        } else {
            keyValue_->insertSpace(numValues, 1);
            writeValue(numValues, numValues - 1, numValues - 1, 0.0f);
        }
    }
    changes.append(new ZvNodeChangeData{keyValue_, d, kind});
    return TRUE;
}

// The mirror case: keyValue has changed but key has not yet, so the neighbours of the new key are
// still at c - 1 and c.
SbBool ZvInterpolator::respondToKeyValueChange(const ZvNodeChangeData* change, SbPList& changes,
                                               int flag) {
    const int c = change->index;
    const int kind = change->word;
    if (kind != 0 && kind != 1) return FALSE;
    if (flag && c >= 0) {
        const int numKeys = key.getNum();
        if (kind == 1) {
            if (c < numKeys) key.deleteValues(c, 1);
        } else {
            float value = 1.0f;
            if (c == 0) {
                value = 0.0f;
            } else if (c < numKeys) {
                const float w = keyWeightForValueAt(c);
                // Inserting at c = 2 into keys 0, 0.4 and 1 with a weight of 0.5 gives 0.7. The
                // new key stays between its neighbours as long as the weight is from 0 to 1.
                value = key[c - 1] * (1.0f - w) + key[c] * w;
            }
            // The index is capped so that an insertion beyond the last key appends: c = 5 with
            // three keys goes to 3.
            key.insertSpace(std::min(c, numKeys), 1);
            key.set1Value(std::min(c, numKeys), value);
        }
    }
    changes.append(new ZvNodeChangeData{&key, c, kind});
    return TRUE;
}
