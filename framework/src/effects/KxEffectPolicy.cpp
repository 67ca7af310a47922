/*
 * Describes what an effect offers and changes: ordered lists of input taps, output taps and asset
 * slots, plus a bit set of the attributes it modifies. Positions in the lists are the indexes by
 * which KxEffect finds a tap or slot, so the order of adding matters. okToApply translates each
 * flagged attribute to the asset's own numbering and asks the asset whether it may be set.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffectPolicy.h>

namespace {
// Indexed by policy attribute. Two of them may share an asset attribute: 1 and 4 both give 1,
// while 19 gives 24.
constexpr int kPolicyToAssetAttribute[KxEffectPolicy::NUM_ATTRIBUTES] = {
    0, 1, 2, 3, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 24};
}  // namespace

KxEffectPolicy::KxEffectPolicy() = default;
KxEffectPolicy::~KxEffectPolicy() = default;

void KxEffectPolicy::addTap(Taps& taps, const char* name, uint32_t subEffectIndex, SoType type,
                            uint32_t position) {
    // A description is a heap object of its own, so pointers from getInput and getOutput survive
    // shifts of the list until that tap is removed.
    auto desc = std::make_unique<ConnectionDesc>(
        ConnectionDesc{QbString(name != nullptr ? name : ""), subEffectIndex, type});
    // A position at or past the end appends. With two taps, position 1 lands between them and
    // moves the later one to index 2.
    if (position >= taps.size())
        taps.push_back(std::move(desc));
    else
        taps.insert(taps.begin() + position, std::move(desc));
}

void KxEffectPolicy::removeTap(Taps& taps, const char* name, uint32_t subEffectIndex) {
    const QbString wanted(name != nullptr ? name : "");
    // Stops after the first match; the taps behind it move down by one index.
    for (auto it = taps.begin(); it != taps.end(); ++it)
        if ((*it)->subEffectIndex == subEffectIndex && (*it)->name == wanted) {
            taps.erase(it);
            return;
        }
}

void KxEffectPolicy::addInput(const char* name, uint32_t subEffectIndex, SoType type,
                              uint32_t position) {
    addTap(inputs, name, subEffectIndex, type, position);
}

void KxEffectPolicy::addOutput(const char* name, uint32_t subEffectIndex, SoType type,
                               uint32_t position) {
    addTap(outputs, name, subEffectIndex, type, position);
}

void KxEffectPolicy::removeInput(const char* name, uint32_t subEffectIndex) {
    removeTap(inputs, name, subEffectIndex);
}

void KxEffectPolicy::removeOutput(const char* name, uint32_t subEffectIndex) {
    removeTap(outputs, name, subEffectIndex);
}

KxEffectPolicy::ConnectionDesc* KxEffectPolicy::getInput(uint32_t index) const {
    return index < inputs.size() ? inputs[index].get() : nullptr;
}

KxEffectPolicy::ConnectionDesc* KxEffectPolicy::getOutput(uint32_t index) const {
    return index < outputs.size() ? outputs[index].get() : nullptr;
}

void KxEffectPolicy::addAsset(const char* name, int32_t subEffectIndex, KxElementType type) {
    assets.push_back(std::make_unique<AssetDesc>(
        AssetDesc{QbString(name != nullptr ? name : ""), subEffectIndex, type}));
}

KxEffectPolicy::AssetDesc* KxEffectPolicy::getAsset(uint32_t index) const {
    return index < assets.size() ? assets[index].get() : nullptr;
}

void KxEffectPolicy::setModifyFlag(int attribute, int value) {
    if (attribute < 0 || attribute >= NUM_ATTRIBUTES) return;
    const uint32_t bit = 1u << attribute;
    // Just the lowest bit of value counts, so 3 sets the flag and 2 clears it.
    if ((value & 1) != 0)
        modifyFlags |= bit;
    else
        modifyFlags &= ~bit;
}

int KxEffectPolicy::doesModify(int attribute) const {
    if (attribute < 0 || attribute >= NUM_ATTRIBUTES) return 0;
    return (modifyFlags >> attribute) & 1u;
}

int KxEffectPolicy::assetAttributeFor(int attribute) {
    if (attribute < 0 || attribute >= NUM_ATTRIBUTES) return -1;
    return kPolicyToAssetAttribute[attribute];
}

int KxEffectPolicy::okToApply(const KxAsset* asset) const {
    if (asset == nullptr) return 0;
    // One refusal is enough. With no flags set, the loop asks nothing and a non-null asset is
    // accepted.
    for (int attribute = 0; attribute < NUM_ATTRIBUTES; ++attribute) {
        if (doesModify(attribute) == 0) continue;
        const auto wanted = static_cast<KxAsset::Attributes>(assetAttributeFor(attribute));
        if (asset->okToSet(wanted) == 0) return 0;
    }
    return 1;
}
