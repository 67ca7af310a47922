// What every asset answers, as the 3D text answers it: capabilities, texture
// placement, scale, callbacks and the removal of a text left empty.

#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxTypeCharAsset.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/ZvTransform.h>
#include <selection/KxDeleteAssetCommand.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>

namespace {
constexpr unsigned int kRemoveEmptyTextString = 70;

// Material and texture attributes: a text always offers them.
bool letterIsPlainAttribute(int a) {
    // The texture attributes 9, 10, 11 and 24 are listed here too. okToSet has already refused
    // them for a text without texture by the time this list is asked.
    static constexpr int plain[] = {0, 4, 5, 6, 7, 9, 10, 11, 24};
    return std::find(std::begin(plain), std::end(plain), a) != std::end(plain);
}

bool letterIsTextureAttribute(int a) { return a == 9 || a == 10 || a == 11 || a == 24; }
}  // namespace

// The order of the tests matters. Attribute 9 gives 0 on a text without texture and 1 on a
// textured one, attribute 4 gives 1 either way, and one outside both lists, such as 3, is left to
// the group.
int KxLetterAsset::okToSet(Attributes attribute) const {
    const int a = static_cast<int>(attribute);
    if (letterIsTextureAttribute(a) && hasTexture() == 0) return 0;
    if (letterIsPlainAttribute(a)) return 1;
    return KxGroupAsset::okToSet(attribute);
}

// One textured glyph is enough; an empty text has no texture.
int KxLetterAsset::hasTexture() const {
    for (long i = 0; i < getNumChars(); ++i)
        if (const KxTypeCharAsset* glyph = getChar(i); glyph != nullptr && glyph->hasTexture())
            return 1;
    return 0;
}

// Multiplies the scale into the text's own scale transform, axis by axis, and leaves the glyphs
// alone: (2, 1, 1) pushed with (3, 1, 0.5) becomes (6, 1, 0.5). Without a scale transform the call
// does nothing.
void KxLetterAsset::pushScaleToLeaves(const SbVec3f& scale) {
    ZvTransform* scaleXf = getScaleTransform();
    if (scaleXf == nullptr) return;
    const SbVec3f& s = scaleXf->scale.getValue();
    scaleXf->scale.setValue(s[0] * scale[0], s[1] * scale[1], s[2] * scale[2]);
}

long KxLetterAsset::getApproxPolygons() const {
    long sum = 0;
    for (long i = 0; i < getNumChars(); ++i)
        if (const KxTypeCharAsset* glyph = getChar(i)) sum += glyph->getApproxPolygons();
    return sum;
}

// An empty text has no glyph to ask, so the format that the next typed character would take
// answers instead.
bool KxLetterAsset::hasClientSideFonts() const {
    if (getNumChars() == 0) return insertionFormat.getVrmlTextFlag();
    for (long i = 0; i < getNumChars(); ++i)
        if (const KxTypeCharAsset* glyph = getChar(i);
            glyph != nullptr && glyph->getFormat().getVrmlTextFlag())
            return true;
    return false;
}

// True as soon as one glyph has a profile; an empty text counts as flat.
bool KxLetterAsset::hasThickCharacters() const {
    for (long i = 0; i < getNumChars(); ++i)
        if (const KxTypeCharAsset* glyph = getChar(i);
            glyph != nullptr && glyph->getFormat().getProfileType() != PROFILE_NONE)
            return true;
    return false;
}

bool KxLetterAsset::hasGradientColors() const {
    for (long i = 0; i < getNumChars(); ++i)
        if (const KxTypeCharAsset* glyph = getChar(i); glyph != nullptr && glyph->hasGradient())
            return true;
    return false;
}

// A glyph passes only with the script Western and one of the four plain styles, compared as exact
// strings. A style named Light, or Bold in another script, makes the answer true.
bool KxLetterAsset::hasNonVrmlCharacters() const {
    for (long i = 0; i < getNumChars(); ++i) {
        const KxTypeCharAsset* glyph = getChar(i);
        if (glyph == nullptr) continue;
        const KxTypeFormat& f = glyph->getFormat();
        if (f.getFontScript() != QbString("Western")) return true;
        const QbString& style = f.getFontStyle();
        if (style != QbString("Regular") && style != QbString("Bold") &&
            style != QbString("Italic") && style != QbString("Bold Italic"))
            return true;
    }
    return false;
}

// ---- callbacks and the removal of an empty text ---------------------------

void KxLetterAsset::addCallbacks() {
    // The text passes itself as user data, and the static callbacks cast it back. Whatever is
    // added here has to be removed with the same three arguments before the text goes away.
    KxMetaMgr* meta = getMetaMgr();
    if (meta == nullptr) return;
    if (QbMgr* selections = meta->getSelectionMgr())
        selections->addCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB, this);
    if (QbMgr* cmds = meta->getCmdMgr())
        cmds->addCallback(KxCmdMgr::CMD_CLEANUP_CB, &cmdCleanupCB, this);
}

// Mirrors addCallbacks and needs the same document: once getMetaMgr returns null, nothing can be
// unregistered any more.
void KxLetterAsset::removeCallbacks() {
    KxMetaMgr* meta = getMetaMgr();
    if (meta == nullptr) return;
    if (QbMgr* selections = meta->getSelectionMgr())
        selections->removeCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB, this);
    if (QbMgr* cmds = meta->getCmdMgr())
        cmds->removeCallback(KxCmdMgr::CMD_CLEANUP_CB, &cmdCleanupCB, this);
}

// Only marks an empty, unselected text for removal. The deletion itself waits for cmdCleanupCB, so
// the text is not destroyed while the selection is still notifying its listeners.
void KxLetterAsset::selectionChangedCB(QbCallbackObj*, void* userData, void*) {
    auto* text = static_cast<KxLetterAsset*>(userData);
    if (text == nullptr || text->getNumChars() != 0 || !mygBulletsInGunFlag) return;
    KxMetaMgr* meta = text->getMetaMgr();
    auto* selections =
        meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
    // A text that is still selected stays, since the user may be about to type into it. With no
    // selection manager it counts as unselected.
    if (selections != nullptr && selections->elementIsSelected(text->getId())) return;
    text->removalPending = true;
}

void KxLetterAsset::cmdCleanupCB(QbCallbackObj*, void* userData, void* callData) {
    auto* text = static_cast<KxLetterAsset*>(userData);
    if (text == nullptr || !text->removalPending) return;
    // Cleared before any other test, so one mark gives one attempt. If executing the delete
    // command raises this callback again, the second call returns at once.
    text->removalPending = false;
    const auto* kind = static_cast<const int32_t*>(callData);
    // Only a cleanup of kind 0 removes the text. Another kind uses up the mark, and the text then
    // waits for the next selection change.
    if (kind == nullptr || *kind != 0) return;
    // Typing may have filled the text since the selection moved away.
    if (text->getNumChars() != 0) return;
    KxMetaMgr* meta = text->getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (cmds == nullptr) return;
    auto* remove = new (std::nothrow) KxDeleteAssetCommand(QbString(), nullptr);
    if (remove == nullptr) return;
    remove->setAsset(text);
    remove->setLocalName(QbString("LetterAsset"), kRemoveEmptyTextString);
    // Comes last because the text may be gone once the command has run.
    cmds->execute(remove, QbCompletionTask::theNullTask);
}
