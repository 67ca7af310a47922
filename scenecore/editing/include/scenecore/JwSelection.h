#pragma once
// A selection the selector keeps: the object together with the path from
// the scene root to its node and the path the user picked (usually down to
// the clicked geometry).

#include <scenecore/JwSelectionBase.h>

class JwObjectList;
class SoFullPath;
class SoMFInt32;
class SoPath;

class JwSelection : public JwSelectionBase {
public:
    JwSelection(const SoPath* selectionPath, const SoPath* pickPath);
    explicit JwSelection(const SoPath* path);

    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }

    const SoFullPath* getSelectionPath() const { return selectionPath; }
    const SoFullPath* getPickPath() const { return pickPath; }

    // Index in the selection path of the nearest node above the tail that
    // carries an object; -1 for a top-level object.
    int getParentIndex() const;
    JwObject* getParentObject() const;
    int getObjectsInSelectionPath(JwObjectList& list) const;

    // Cuts the path after the last object of the chain of selectable parent
    // and child objects that starts at its first selectable object; FALSE
    // when it had to cut (to nothing when no selectable object is on it).
    static int verifySelectionPath(SoFullPath* path);

    void savePathIndices(SoMFInt32& selectionIndices, SoMFInt32& pickIndices) const;
    void restorePathIndices(const SoMFInt32& selectionIndices, const SoMFInt32& pickIndices);

    void update() override;

protected:
    ~JwSelection() override;

private:
    static inline SoType classTypeId = SoType::badType();
    SoFullPath* selectionPath;
    SoFullPath* pickPath;
};
