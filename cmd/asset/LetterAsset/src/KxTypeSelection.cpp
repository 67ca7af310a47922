/*
 * Keeps the two ends of a text selection ordered and inside the text, and lets mementos own the
 * glyphs given to them.
 */
#include <LetterAsset/KxTypeCharAsset.h>
#include <LetterAsset/KxTypeSelection.h>

#include <utility>

void KxTypeSelection::setStart(long value, long limit) {
    start = static_cast<int32_t>(value);
    // A limit of -1 leaves the ends unchecked.
    if (limit != -1) makeValid(limit);
}

void KxTypeSelection::setEnd(long value, long limit) {
    end = static_cast<int32_t>(value);
    if (limit != -1) makeValid(limit);
}

void KxTypeSelection::makeValid(long length) {
    const int32_t n = static_cast<int32_t>(length < 0 ? 0 : length);
    if (end < 0) end = 0;
    if (start < 0) start = 0;
    if (end > n) end = n;
    if (start > n) start = n;
    // With length 10, start 7 and end 3 become 3 and 7, and the flipped anchor still marks
    // position 7 if it did before.
    if (end < start) {
        std::swap(start, end);
        anchor = anchor == AnchorStart ? AnchorEnd : AnchorStart;
    }
}

KxTypeMemento::~KxTypeMemento() {
    if (glyph == nullptr) return;
    glyph->destroy();
    delete glyph;
}

void KxTypeMementoList::append(KxTypeCharAsset* glyph, long index) {
    mementos.push_back(std::make_unique<KxTypeMemento>(glyph, index));
}
