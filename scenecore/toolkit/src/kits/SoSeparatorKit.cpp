/*
 * Builds a kit under a top separator and lets its four caching and culling fields drive the same
 * fields of whichever separator currently fills that part. A field sensor on the part calls
 * fieldSensorCB, which unhooks the previous separator and hooks up the new one. oldTopSep keeps a
 * reference to the separator last hooked up, and setUpConnections switches the whole arrangement
 * on and off.
 */
#include <scenecore/SoSeparatorKit.h>

#include <scenecore/SoAppearanceKit.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoPickStyle.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShapeKit.h>
#include <scenecore/SoTexture2Transform.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoUnits.h>

SO_KIT_SOURCE(SoSeparatorKit, SoBaseKit)

void SoSeparatorKit::initClass() { SO_KIT_INIT_CLASS(SoSeparatorKit, SoBaseKit, "SeparatorKit"); }

SoSeparatorKit::SoSeparatorKit() {
    SO_KIT_CONSTRUCTOR(SoSeparatorKit);
    SO_KIT_ADD_CATALOG_ENTRY(topSeparator, SoSeparator, TRUE, this, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(pickStyle, SoPickStyle, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(appearance, SoAppearanceKit, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(units, SoUnits, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(transform, SoTransform, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(texture2Transform, SoTexture2Transform, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_LIST_ENTRY(childList, SoSeparator, TRUE, topSeparator, , SoShapeKit, TRUE);
    SO_KIT_ADD_LIST_ITEM_TYPE(childList, SoSeparatorKit);

    SO_KIT_ADD_FIELD(renderCaching, (AUTO));
    SO_KIT_ADD_FIELD(boundingBoxCaching, (AUTO));
    SO_KIT_ADD_FIELD(renderCulling, (AUTO));
    SO_KIT_ADD_FIELD(pickCulling, (AUTO));
    SO_NODE_DEFINE_ENUM_VALUE(CacheEnabled, OFF);
    SO_NODE_DEFINE_ENUM_VALUE(CacheEnabled, ON);
    SO_NODE_DEFINE_ENUM_VALUE(CacheEnabled, AUTO);
    SO_NODE_SET_SF_ENUM_TYPE(renderCaching, CacheEnabled);
    SO_NODE_SET_SF_ENUM_TYPE(boundingBoxCaching, CacheEnabled);
    SO_NODE_SET_SF_ENUM_TYPE(renderCulling, CacheEnabled);
    SO_NODE_SET_SF_ENUM_TYPE(pickCulling, CacheEnabled);

    SO_KIT_INIT_INSTANCE();
    // The sensor below hears of a new top separator through the field.
    topSeparator.enableNotify(TRUE);
    fieldSensor = new SoFieldSensor(fieldSensorCB, this);
    // Priority 0 makes the sensor fire during the change instead of waiting in the delay queue, so
    // a new separator is connected at once.
    fieldSensor->setPriority(0);
    // The sensor must exist by now, as this call attaches it. Forcing the call makes the
    // connections whatever connectionsSetUp holds.
    setUpConnections(TRUE, TRUE);
}

// The sensor goes first, so it cannot fire while the separator is being released.
SoSeparatorKit::~SoSeparatorKit() {
    delete fieldSensor;
    if (oldTopSep != nullptr) oldTopSep->unref();
}

// Returns onOff when nothing had to change, else its opposite, so a caller can restore the earlier
// state. A forced call returns the opposite in any case.
SbBool SoSeparatorKit::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    if (onOff) {
        SoBaseKit::setUpConnections(TRUE, FALSE);
        // The known separator is reconnected here because fieldSensorCB returns early when the
        // part is unchanged. The direct call after it catches a separator swapped while the sensor
        // was detached.
        connectSeparatorFields(oldTopSep, TRUE);
        fieldSensorCB(this, nullptr);
        if (fieldSensor->getAttachedField() != &topSeparator) fieldSensor->attach(&topSeparator);
    } else {
        // Taking down runs in the reverse order of setting up: sensor, separator fields, base
        // class.
        if (fieldSensor->getAttachedField() != nullptr) fieldSensor->detach();
        connectSeparatorFields(oldTopSep, FALSE);
        SoBaseKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

void SoSeparatorKit::connectSeparatorFields(SoSeparator* separator, SbBool onOff) {
    if (separator == nullptr) return;
    SoSFEnum* theirs[] = {&separator->renderCaching, &separator->boundingBoxCaching,
                          &separator->renderCulling, &separator->pickCulling};
    SoSFEnum* ours[] = {&renderCaching, &boundingBoxCaching, &renderCulling, &pickCulling};
    for (int i = 0; i < 4; ++i) {
        if (!onOff) {
            theirs[i]->disconnect();
            continue;
        }
        SoField* source = nullptr;
        // A field already fed by ours is left alone, so repeated calls make no new connection; one
        // fed from elsewhere is taken over.
        if (!theirs[i]->isConnected() || !theirs[i]->getConnectedField(source) || source != ours[i])
            theirs[i]->connectFrom(ours[i]);
    }
}

void SoSeparatorKit::fieldSensorCB(void* data, SoSensor*) {
    auto* kit = static_cast<SoSeparatorKit*>(data);
    SoNode* node = kit->topSeparator.getValue();
    auto* current = node != nullptr && node->isOfType(SoSeparator::getClassTypeId())
                        ? static_cast<SoSeparator*>(node)
                        : nullptr;
    // Changes inside the same separator also reach the sensor, and they need no rewiring.
    if (current == kit->oldTopSep) return;
    kit->connectSeparatorFields(kit->oldTopSep, FALSE);
    if (current != nullptr) current->ref();
    if (kit->oldTopSep != nullptr) kit->oldTopSep->unref();
    kit->oldTopSep = current;
    kit->connectSeparatorFields(current, TRUE);
}

void SoSeparatorKit::setDefaultOnNonWritingFields() {
    // The separator is rebuilt on reading; its parts are written instead.
    topSeparator.setDefault(TRUE);
    SoBaseKit::setDefaultOnNonWritingFields();
}
