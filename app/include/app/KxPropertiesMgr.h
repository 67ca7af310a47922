#pragma once
// Puts the properties of selected elements on screen: the one property
// inspector of the application, whose pages always describe the active
// document's selection, and the per-element property sheets a document
// opens on request. Elements supply their own pages.

#include <basics/QbLinkedListOf.h>
#include <framework/KxMgr.h>
#include <framework/KxPropertiesMgrServices.h>

#include <map>
#include <memory>

class KxAIInspector;
class KxAsset;
class QbCallbackObj;
class KxCPropertyPage;
class KxCPropertySheet;
class KxEffect;
class KxSelectableElement;
class KxSelectionMgr;
struct KxSelectionChange;
namespace plat::ui {
class Window;
}

class KxPropertiesMgr : public KxMgr, public KxPropertiesMgrServices {
public:
    static const char* const gMyName;

    explicit KxPropertiesMgr(KxMetaMgr* owner);
    ~KxPropertiesMgr() override;
    KxPropertiesMgr(const KxPropertiesMgr&) = delete;
    KxPropertiesMgr& operator=(const KxPropertiesMgr&) = delete;
    const char* getName() const override { return gMyName; }

    // Follows the document's selection; the document calls it once its
    // managers exist.
    void addCallbacks();

    // ---- the inspector, shared by every document ----
    // Rebuilds the inspector's pages for the selection of `metaMgr`; with a
    // parent, its window is made there.
    static KxCPropertySheet* openPropertyInspector(KxMetaMgr* metaMgr, plat::ui::Window* parent);
    static KxCPropertySheet* getPropertyInspector() { return myPropertyInspector; }
    static bool isPropertyInspectorOpen();
    static bool hasNoProperties();
    static void emptyPropertyInspector();
    static void refreshPropertyInspector();
    // The placeholder pages the main frame makes: no selection, an element
    // without pages, several elements. Not owned.
    static void setPlaceholderPages(KxCPropertyPage* noSelection, KxCPropertyPage* noProperties,
                                    KxCPropertyPage* multiSelection);
    // Forgets the inspector (it is the main frame's window to destroy).
    static void releasePropertyInspector();

    // ---- the appearance inspector bar, shared by every document ----
    // Not owned; null forgets it.
    static void setAppearanceInspector(KxAIInspector* bar) { myAppearanceInspector = bar; }
    static KxAIInspector* getAppearanceInspector() { return myAppearanceInspector; }
    // Inspects `elements`, or this document's selection when null.
    void showAppearanceInspector(const QbLinkedListOf<KxSelectableElement*>* elements);
    void showAppearanceInspector(KxSelectableElement* element) override;
    void updateAppearanceProperties(KxSelectableElement* element) override;
    void closeAppearanceInspector();
    bool isAppearanceInspectorActive() const;

    // ---- the sheets of this document ----
    KxCPropertySheet* openPropertySheet(plat::ui::Window* parent);
    bool isPropertySheetOpen() const;
    bool isPropertySheetOpen(unsigned long idNum) const;
    void closePropertySheets();
    void deleteAsset(KxAsset* asset);
    void deleteEffect(KxEffect* effect);
    void updateProperties(KxSelectableElement* element) override;
    void refreshProperties();

private:
    static void selectionChangedCB(QbCallbackObj*, void* self, void* callData);
    void changeSelection(const KxSelectionChange& change);
    void refreshPropertySheets();
    void deleteSheet(unsigned long idNum);
    KxSelectionMgr* selectionMgr() const;
    KxSelectableElement* firstSelected() const;

    std::map<unsigned long, std::unique_ptr<KxCPropertySheet>> sheets;
    bool subscribed = false;
    // The elements the appearance inspector was pinned to; empty: it
    // follows the selection.
    QbLinkedListOf<KxSelectableElement*> pinned;

    // The appearance inspector follows the selection while it is active and
    // not applying a change itself.
    void refreshAppearanceInspector();

    static KxCPropertySheet* myPropertyInspector;
    static KxAIInspector* myAppearanceInspector;
    static KxCPropertyPage* myNoSelectionProp;
    static KxCPropertyPage* myNoPropertiesProp;
    static KxCPropertyPage* myMultiSelectionProp;
};
