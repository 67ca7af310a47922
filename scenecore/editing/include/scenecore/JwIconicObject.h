#pragma once
// Base of the editable objects that have no geometry of their own (lights,
// sounds, viewpoints, proximity and visibility sensors): each is shown as a
// small built-in icon drawn after its node, kept between a minimum and a
// maximum screen size, placed and turned to match the node's fields and
// dragged like any tangible object. Icons can be hidden by object type.

#include <scenecore/JwTangibleObject.h>
#include <scenecore/SoType.h>

class JwMinSizeMaxSize;
class SoSFVec3f;
class SoFieldSensor;
class SoSensor;
class SoTransform;

class JwIconicObject : public JwTangibleObject {
    SO_NODE_ABSTRACT_HEADER(JwIconicObject);

public:
    // The icon graph, traversed, drawn, picked and boxed with the object.
    ZvSFNode iconField;

    static void initClass();

    void setNode(ZvNode* node) override;
    void copyObjectContents(const JwObject* source) override;
    void setDragger(SoDragger* dragger) override;
    void saveUndoItemsForTransform() override;
    int isWantingTranslatableCenter() override { return FALSE; }
    void attachDraggerSyncSensors() override;
    void detachDraggerSyncSensors() override;
    void syncDraggerToFields(SoDragger* dragger) override;
    SbBool shouldTraverse(SoAction* action) const override;

    // Answers the former value; a set override draws the icon while its
    // type is hidden.
    int setShowOverride(int flag);
    int isShowOverride() const { return showOverride; }
    SoNode* getIconSubgraph() const { return iconField.getValue(); }
    SoTransform* getIconTransform() const { return iconTransform; }
    // Keeps the icon within its screen size after a view change.
    void updateSize();

    static void addPotentialHiddenType(SoType type);
    static void addHiddenType(SoType type);
    // A type that is not hidden is left alone.
    static void removeHiddenType(SoType type);
    static int areIconsVisible(SoType type);
    static void hideAllIcons();
    static void showAllIcons();
    // The class-wide switches of one kind of icon.
    static void hideIconsOfType(SoType type);
    static void showIconsOfType(SoType type);
    static void getHiddenTypes(SoTypeList& list);
    static void setHiddenTypes(const SoTypeList& list);
    // TRUE when every type of the list can be hidden.
    static int checkHiddenTypeList(const SoTypeList& list);
    static int areAllIconsVisible();
    static int areAnyIconsVisible();
    // Parses the built-in icon scene once; the root stays for the process.
    static void readIconGeometries();
    // The named node of the icon scene when it is of the type, else null.
    static ZvNode* findNodeInIconGraph(const char* name, SoType type);

protected:
    JwIconicObject();
    ~JwIconicObject() override;

    // Builds this object's icon graph around the shared icon node; sizes of
    // 0 install no size limiter.
    void installIconGraph(const char* name, int minSize, int maxSize);
    // Turns the icon by the matrix, keeping a pure rotation.
    void applyMatrixToIconRotation(const SbMatrix& matrix);
    // The gesture's local matrix carried into the object's space.
    static SbMatrix gestureMatrix(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                  const SbMatrix& objectToGesture);
    // The path from this object to the node, searching node fields too;
    // null when not found.
    SoPath* pathToIconNode(SoNode* target);
    // Makes the icon's centre the one snapping point; the path to the icon
    // goes to the source's points path or replaces its source path.
    void snapToIconCentre(int intoPoints);

    // Field sensors of the subclasses (priority 0, made on first use).
    void attachFieldSensor(SoFieldSensor*& sensor, SoField* field,
                           void (*whenChanged)(void*, SoSensor*));
    static void detachFieldSensors(SoFieldSensor** sensors, int count);
    static void deleteFieldSensors(SoFieldSensor** sensors, int count);
    // Turns the icon from the remembered direction to the new one, keeping
    // its roll; the new direction is remembered.
    void turnIconToDirection(SbVec3f& remembered, const SbVec3f& direction);
    // One drag step of an icon with a location and a direction: the icon
    // moves and turns from its start values, and both fields follow.
    void dragDirectedIcon(const SbMatrix& motion, const SbVec3f& startTranslation,
                          const SbRotation& startRotation, const SbVec3f& restDirection,
                          SoSFVec3f& location, SoSFVec3f& direction, SbVec3f& remembered);
    // Saves the icon's undo items, then one field undo item per field.
    void saveIconAndFieldUndo(SoField* first, SoField* second);

    SoTransform* iconTransform = nullptr;

private:
    static void syncDraggerCB(void* data, SoSensor* sensor);
    static SoTypeList& potentialHiddenTypes();
    static SoTypeList& currentHiddenTypes();

    SoFieldSensor* syncSensors[2] = {nullptr, nullptr};
    JwMinSizeMaxSize* sizeLimiter = nullptr;
    int showOverride = FALSE;
    static inline ZvNode* iconRoot = nullptr;
};
