#pragma once
// The caret or character range of a 3D text, and the undo mementos that keep
// the characters a replacement took out alive until it is undone or dropped.

#include <cstdint>
#include <memory>
#include <vector>

class KxTypeCharAsset;

// Which end stays put while a selection is extended.
enum KxTypeSelectionAchor : int32_t { AnchorStart = 0, AnchorEnd = 1 };

class KxTypeSelection {
public:
    KxTypeSelection() = default;
    KxTypeSelection(long from, long to, KxTypeSelectionAchor fixedEnd = AnchorStart)
        : start(static_cast<int32_t>(from)), end(static_cast<int32_t>(to)), anchor(fixedEnd) {}

    // The anchor is not compared.
    bool operator==(const KxTypeSelection& other) const {
        return start == other.start && end == other.end;
    }
    bool operator!=(const KxTypeSelection& other) const { return !(*this == other); }

    long getStart() const { return start; }
    long getEnd() const { return end; }
    KxTypeSelectionAchor getAnchor() const { return anchor; }
    long getSize() const { return long(end) - long(start); }

    // A limit of -1 stores the value as it is; another limit makes the
    // selection valid for that many characters.
    void setStart(long value, long limit);
    void setEnd(long value, long limit);
    void setAnchor(KxTypeSelectionAchor value) { anchor = value; }
    // Clamps both ends to [0, length]; reversed ends are swapped and the
    // anchor flipped.
    void makeValid(long length);

private:
    int32_t start = 0;
    int32_t end = 0;
    KxTypeSelectionAchor anchor = AnchorStart;
};

// One character a replacement took out, with the place it had.
class KxTypeMemento {
public:
    KxTypeMemento(KxTypeCharAsset* removed, long place) : index(place), glyph(removed) {}
    // Destroys the character unless it was handed back.
    ~KxTypeMemento();
    KxTypeMemento(const KxTypeMemento&) = delete;
    KxTypeMemento& operator=(const KxTypeMemento&) = delete;

    long getIndex() const { return index; }
    KxTypeCharAsset* getGlyph() const { return glyph; }
    // The character belongs to its text again.
    void orphan() { glyph = nullptr; }

private:
    long index;
    KxTypeCharAsset* glyph;
};

// The characters one replacement took out, in the order taken, and the
// range its new text took.
class KxTypeMementoList {
public:
    KxTypeMementoList() = default;
    KxTypeMementoList(const KxTypeMementoList&) = delete;
    KxTypeMementoList& operator=(const KxTypeMementoList&) = delete;

    void append(KxTypeCharAsset* glyph, long index);
    long getSize() const { return static_cast<long>(mementos.size()); }
    KxTypeMemento& get(long i) const { return *mementos[static_cast<size_t>(i)]; }
    // Deletes every memento, with any character one still holds.
    void removeAll() { mementos.clear(); }

    void setSelection(const KxTypeSelection& range) { insertedRange = range; }
    const KxTypeSelection& getSelection() const { return insertedRange; }

private:
    std::vector<std::unique_ptr<KxTypeMemento>> mementos;
    KxTypeSelection insertedRange;
};
