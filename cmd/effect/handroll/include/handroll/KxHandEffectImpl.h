/*
 * Builds a pointer-driven effect from its own PROTO and a start motion, and wires it to a sensor
 * held by its asset. Construction creates the class policy, then genVrml adds the sub-effects,
 * fills the properties and adds the internal routes; the first complete instance finishes the
 * policy that later ones share. After that, setAsset drives the wiring: it unhooks the old asset,
 * stores the new one and hooks it up through updateRoutes. KX_HAND_LIBRARY_SOURCE instantiates the
 * template for one traits class and registers the library at start-up.
 */
#pragma once
// Member definitions of KxHandEffect, included once by each library's
// source after its traits and classes are complete.

#include <basics/QbCmdRegistryHandle.h>
#include <effectcore/KxEffectCore.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxSubEffect.h>
#include <handroll/KxHandEffect.h>
#include <handroll/KxHandPropPage.h>
#include <managers/KxCPropertySheet.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxResourceMgr.h>
#include <motionkit/KxMotionFrame.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvTransform.h>

template <class T>
QbPtrTo<KxEffectPolicy> KxHandEffect<T>::mygPolicy;
// Stays 1 until an instance with both sub-effects has completed the policy, so several incomplete
// instances may see it set.
template <class T>
int KxHandEffect<T>::mygIsFirstInstance = 1;
template <class T>
typename T::Page* KxHandEffect<T>::mygInspMouseProp = nullptr;

template <class T>
KxHandEffect<T>::KxHandEffect(KxMetaMgr* meta) : KxHandEffectBase(meta) {
    if (meta == nullptr) return;
    if (mygIsFirstInstance == 1) setUpEffectPolicy();
    genVrml();
    // Only a complete instance fills the class policy; an incomplete one
    // leaves it to the next.
    if (mygIsFirstInstance == 1 && isBuiltOK()) postFirstInstance();
}

template <class T>
KxHandEffect<T>::~KxHandEffect() {
    delete page;
}

template <class T>
QbString KxHandEffect<T>::getDefaultName() const {
    return KxMotionFrame::moduleString(T::module, 4);
}

template <class T>
void KxHandEffect<T>::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxMotionFrame::addEffectPage(page, getDllName(), meta, sheet, this);
}

template <class T>
void KxHandEffect<T>::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxMotionFrame::addEffectPage(mygInspMouseProp, getDllName(), meta, sheet, this);
}

template <class T>
void KxHandEffect<T>::setUpEffectPolicy() {
    // Reached from the constructor, setUpClass and okToApply, in whichever order they come; a
    // policy that already exists is kept, with whatever postFirstInstance added to it.
    if (mygPolicy) return;
    mygPolicy = new KxEffectPolicy;
    mygPolicy->setModifyFlag(KxEffectPolicy::POINTER_SENSOR, TRUE);
    // The drag PROTO's own "asset" field gives its slot.
    if (T::emptyAssetSlot) mygPolicy->addAsset("", -1, KxAsset::getClassTypeId());
}

template <class T>
void KxHandEffect<T>::postFirstInstance() {
    // The own "start" is fed by the start motion, not by a wire.
    static constexpr KxMotionInternalTap kOwnStart[] = {{true, "start", 0}};
    KxMotionFrame::completePolicy(*this, *mygPolicy, kOwnStart);
    mygIsFirstInstance = 0;
}

// Redoes the property set-up of genVrml for sub-effects that are already there: it creates none,
// adds no internal routes and leaves cameraPos alone. It returns 1 even when the effect is
// incomplete.
template <class T>
int KxHandEffect<T>::setUpClass() {
    if (mygIsFirstInstance == 1) setUpEffectPolicy();
    setUpPropertyTable();
    setProtoProperties();
    if (mygIsFirstInstance == 1 && isBuiltOK()) postFirstInstance();
    return 1;
}

template <class T>
void KxHandEffect<T>::genVrml() {
    // The order fixes the indices: the own PROTO must be sub-effect 0, because updateRoutes looks
    // it up there.
    auto* own = new (std::nothrow) Sub(getMetaMgr());
    auto* startMotion = new (std::nothrow) KxStartMotionSubEffect(getMetaMgr());
    // On failure the properties and routes stay unset; with fewer than two sub-effects isBuiltOK
    // gives 0 and the class policy waits for a later instance.
    if (!KxMotionFrame::addSubEffects(*this, {own, startMotion})) return;
    setUpPropertyTable();
    setProtoProperties();
    addInternalRoutes();
    if (T::dragsAsset) getPropertyTable().setValue(QbString("cameraPos"), SbVec3f(0, 0, 5));
}

template <class T>
int KxHandEffect<T>::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot != 0) return 0;
    // Must come before the base class stores the new asset, because updateRoutes reads slot 0.
    // Replacing asset A by B takes one user from A here, then gives one to B at the end; the other
    // order would leave A with its routes and its user.
    if (getAsset(0) != nullptr) updateRoutes(0);
    const int result = KxEffect::setAsset(asset, 0);
    KxPropertyTable& properties = getPropertyTable();
    // A null asset writes null into these properties, so they don't keep pointing at the former
    // asset's nodes.
    properties.setValue(QbString("_assetXform"),
                        static_cast<SoNode*>(asset != nullptr ? asset->getTransform() : nullptr));
    if (T::dragsAsset)
        properties.setValue(
            QbString("_assetScaleXform"),
            static_cast<SoNode*>(asset != nullptr ? asset->getScaleTransform() : nullptr));
    properties.setValue(QbString("_asset"),
                        static_cast<SoNode*>(asset != nullptr ? asset->getProto() : nullptr));
    if (asset != nullptr) updateRoutes(1);
    return result;
}

template <class T>
void KxHandEffect<T>::updateRoutes(int add) {
    KxAsset* asset = getAsset(0);
    KxSubEffect* own = getSubEffect(0);
    // An effect without its sub-effects takes no sensor and gives none back;
    // neither does an asset that cannot carry one.
    if (asset == nullptr || own == nullptr) return;
    // Adding inserts the sensor, which counts this effect as a user; removing only asks whether a
    // sensor exists, so removeSensor isn't called for an asset without one.
    if (add != 0 ? asset->insertSensor(T::sensor) == nullptr
                 : asset->getSensor(T::sensor) == nullptr)
        return;
    // Three rows carry sensor output into the PROTO; the last runs the other way and lets the
    // PROTO switch the sensor. For hand drag the second row links translation_changed to
    // _translationChanged.
    const struct {
        const char* sensorField;
        const char* ownField;
        bool intoSensor;
    } routes[] = {
        {"isActive", "_isActive", false},
        {T::motionSensorField, T::motionField, false},
        {"trackPoint_changed", T::trackField, false},
        {"set_enabled", "_enabled_changed", true},
    };
    for (const auto& r : routes) {
        // If "set_enabled" isn't found, adding 4 to the pointer skips "set_" and looks up
        // "enabled". A new row marked intoSensor therefore needs a name with that prefix.
        SoField* sensor = asset->findSensorField(T::sensor, r.sensorField);
        // The sensor keeps "enabled" as an exposed field: its input answers
        // to the plain name.
        if (sensor == nullptr && r.intoSensor)
            sensor = asset->findSensorField(T::sensor, r.sensorField + 4);
        SoField* field = own->findFieldByName(QbString(r.ownField));
        // A field missing on either side skips just this row; the others are still wired or
        // unwired.
        if (sensor == nullptr || field == nullptr) continue;
        SoField* from = r.intoSensor ? field : sensor;
        SoField* to = r.intoSensor ? sensor : field;
        if (add != 0)
            ZvRoute::add(from, to, TRUE, TRUE, TRUE);
        else
            ZvRoute::remove(from, to);
    }
    // Comes last because the loop needs the sensor's fields to find the routes it removes.
    if (add == 0) asset->removeSensor(T::sensor);
}

template <class T>
int KxHandEffect<T>::isOkToApply(KxAsset* asset) {
    // A held asset is matched by pointer alone; the class policy is asked only while slot 0 is
    // empty.
    if (KxAsset* own = getAsset(0)) return own == asset ? 1 : 0;
    return okToApply(asset);
}

template <class T>
int KxHandEffect<T>::okToApply(KxAsset* asset) {
    // This static check can run before an effect has been constructed, so it makes sure the policy
    // exists before using it.
    setUpEffectPolicy();
    return mygPolicy->okToApply(asset);
}

// Everything a hand library defines besides its traits: the sub-effect, the
// element types, the page, the create command and the start-up task that
// registers the module, the command prototype and the effect type (name
// string 4).
#define KX_HAND_LIBRARY_SOURCE(Word, module, implFile, protoName, pageLayout)                      \
    KX_MOTION_SUBEFFECT_SOURCE(Kx##Word##SubEffect, implFile, protoName, KxSubEffect::INSERT_0);   \
    KX_ELEMENT_SOURCE(Kx##Word##Effect, KxEffect, &Kx##Word##Effect::createInstance);              \
    template class KxHandEffect<Kx##Word##Traits>;                                                 \
    KxElement* Kx##Word##Effect::createInstance(KxMetaMgr* meta) {                                 \
        return new (std::nothrow) Kx##Word##Effect(meta);                                          \
    }                                                                                              \
    Kx##Word##PropPage::Kx##Word##PropPage(const QbString& name)                                   \
        : KxHandPropPage(name, pageLayout) {}                                                      \
    const QbString& KxCreate##Word##Cmd::doGetType() {                                             \
        static const QbString type("KxCreate" #Word "Cmd");                                        \
        return type;                                                                               \
    }                                                                                              \
    void RegisterKx##Word##Dll() {                                                                 \
        const QbString name(module);                                                               \
        KxResourceMgr::Register(name);                                                             \
        QbCmdRegistryHandle registry;                                                              \
        registry.registerCmd(new KxCreate##Word##Cmd(KxCreate##Word##Cmd::doGetType(), nullptr));  \
        KxEffectMgr::addEffectType(QbString("Kx" #Word "Effect"),                                  \
                                   KxCreate##Word##Cmd::doGetType(), &Kx##Word##Effect::okToApply, \
                                   name, 4);                                                       \
    }                                                                                              \
    static QbStartupTask kxRegister##Word##DllTask("FuncRegisterKx" #Word "Dll", 10,               \
                                                   &RegisterKx##Word##Dll)
