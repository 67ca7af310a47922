// The feedback node's view of its owning text asset.
#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxTypeFeedback.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxSubSelectionMgr.h>

namespace {

// Forwards each question to the asset at the time it is asked, caching nothing. Both pointers are
// borrowed, so an instance must not outlive the asset; updateFeedback() makes one just for a
// single call.
class LetterFeedbackText : public KxTypeFeedback::Text {
public:
    LetterFeedbackText(KxLetterAsset* owner, KxMetaMgr* meta) : text(owner), metaMgr(meta) {}
    long getNumChars() const override { return text->getNumChars(); }
    long getSelStart() const override { return text->getSelection().getStart(); }
    long getSelEnd() const override { return text->getSelection().getEnd(); }
    long getSelAnchor() const override { return text->getSelection().getAnchor(); }
    SbBox3f getCharBox(long index) const override { return text->getBoundingBox(index); }
    SbBox3f getLineBox(long line) const override { return text->getLineBoundingBox(line); }
    long getLineFromChar(long index) const override {
        return static_cast<long>(text->getLineFromChar(index));
    }
    // Yields 0 for empty text. The test comes before the subtraction because n is unsigned and n -
    // 1 would wrap at 0.
    unsigned long getLastCode() const override {
        const QbString chars = text->getString();
        const uint32_t n = chars.getLength();
        return n > 0 ? static_cast<unsigned long>(chars.get(n - 1)) : 0;
    }
    const KxTypeFormat& getInsertionFormat() const override { return text->getFormat(-1); }
    // False when there is no meta manager or its sub-selection manager is of another type, since
    // the cast then gives null.
    bool isEdited() const override {
        auto* sub = metaMgr != nullptr
                        ? dynamic_cast<KxSubSelectionMgr*>(metaMgr->getSubSelectionMgr())
                        : nullptr;
        return sub != nullptr && sub->elementIsSubSelected(text);
    }

private:
    KxLetterAsset* text;
    KxMetaMgr* metaMgr;
};

}  // namespace

void KxTypeFeedback::updateFeedback() {
    auto* owner = dynamic_cast<KxLetterAsset*>(getAsset());
    if (owner == nullptr) return;
    // The node's own manager wins; the owner's is only the fallback.
    KxMetaMgr* meta = getMetaMgr() != nullptr ? getMetaMgr() : owner->getMetaMgr();
    updateFeedback(LetterFeedbackText(owner, meta));
}
