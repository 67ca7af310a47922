#pragma once
// The clipboard: selections of objects outside any world — copies, or clone
// objects that show an object of a world — possibly narrowed to a node
// field or a detail. Created outside the scenes and shared by them.

#include <vector>

class JwCloneObject;
class JwObject;
class JwSelectionBase;
class SoField;

class JwCopyBuffer {
public:
    enum ContentType { EMPTY = 0, COPY = 1, CLONE = 2 };

    JwCopyBuffer() = default;
    ~JwCopyBuffer();
    JwCopyBuffer(const JwCopyBuffer&) = delete;
    JwCopyBuffer& operator=(const JwCopyBuffer&) = delete;

    void clear();
    // The first entry after a clear decides the content type.
    void addAsIs(JwSelectionBase* entry, ContentType type);
    // A deep copy of the selection's object (the object a clone shows);
    // null when a detail's object added nothing.
    JwSelectionBase* addCopy(JwSelectionBase* selection);
    // A new clone object of a tangible object, else the object itself.
    JwSelectionBase* addClone(JwSelectionBase* selection);

    int getNumSelections() const { return static_cast<int>(entries.size()); }
    JwSelectionBase* getSelection(int index) const;
    ContentType getContentType() const { return contentType; }

    int hasSubselectionField() const;
    int hasSubselectionDetail() const;
    int hasSubselection() const;
    int hasTangibleSelection() const;

    // A new clone object showing what the clone shows, placed by the same
    // transform values.
    static JwCloneObject* newCloneLike(JwCloneObject* clone);

private:
    static SoField* findFieldInObjectCopy(JwObject* source, SoField* field, JwObject* copy);

    std::vector<JwSelectionBase*> entries;
    ContentType contentType = EMPTY;
};
