/*
 * Gives selectable elements a change callback, fired by updateProperties when notify is true, and
 * a typed lookup of their appearance data.
 */
#include <framework/KxGenericDataContainer.h>
#include <framework/KxSelectableElement.h>

KX_ELEMENT_SOURCE(KxSelectableElement, KxElement, nullptr);

const QbCallbackID KxSelectableElement::ELEMENT_CHANGED_CB(QbString("ELEMENT_CHANGED_CB"));

KxSelectableElement::KxSelectableElement(KxMetaMgr* mgr, KxElementType type)
    : KxElement(mgr, type) {}

void KxSelectableElement::updateProperties(KxCPropertySheet*, bool notify) {
    if (notify) callCallbacks(ELEMENT_CHANGED_CB, this);
}

KxGenericDataContainer* KxSelectableElement::getAppearancePrefs() const {
    KxGenericDataContainer* container = getGenericData(QbString("Appearance"));
    // A container stored under this name but reporting another type name counts as absent.
    if (container == nullptr || !(container->getTypeName() == QbString("Appearance")))
        return nullptr;
    return container;
}
