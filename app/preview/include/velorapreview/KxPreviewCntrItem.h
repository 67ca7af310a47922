#pragma once
// The player control embedded in the preview view: the COM object made by
// class id, its dispatch driver for the "SRC" property, and the in-place
// embedding through which it draws into the view's item window.

#include <com/Guid.h>
#include <com/Unknown.h>

#include <platformui/Types.h>

#include <string>

namespace plat::ui {
class GlWindow;
}
class IDispatch;
class IPlayerEmbedding;

class KxPreviewCntrItem {
public:
    KxPreviewCntrItem() = default;
    // Releases the dispatch driver, the embedding and the object.
    virtual ~KxPreviewCntrItem();
    KxPreviewCntrItem(const KxPreviewCntrItem&) = delete;
    KxPreviewCntrItem& operator=(const KxPreviewCntrItem&) = delete;

    // Makes the object of `clsid`; false when it cannot be made.
    bool createNewItem(const com::Guid& clsid);
    // Takes a reference on an object made elsewhere.
    void attachObject(com::IUnknown* object);
    com::IUnknown* getOleObject() const { return object; }

    // In-place activation into `pane`: on the first one the dispatch driver
    // is made. False when the object cannot be embedded.
    bool activate(plat::ui::GlWindow* pane);
    void deactivate();
    bool isActive() const { return embedding != nullptr; }
    // The frames take the size of `rect`.
    void setItemRects(plat::ui::Rect rect);
    // One frame drawn and shown; false when nothing was drawn.
    bool drawFrame();

    // -1 without a dispatch driver or for a name the object does not know.
    long getDispatchId(const std::u16string& name);
    // False without a dispatch driver or when the object refuses the value.
    bool setStringProperty(long dispId, const std::string& value);
    // The object's IDispatch with a new reference, or null.
    IDispatch* getItemDispatch();

private:
    com::IUnknown* object = nullptr;
    IDispatch* dispatch = nullptr;  // the driver, null until the first activation
    IPlayerEmbedding* embedding = nullptr;
};
