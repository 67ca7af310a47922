/*
 * Holds up to three COM references to one control and drives it through them. The object comes
 * first, from createNewItem or attachObject; activate then derives the dispatch driver and the
 * embedding from it. Property calls need the driver, while sizing and drawing need the embedding,
 * so before activation they do nothing or report failure.
 */
#include <velorapreview/KxPreviewCntrItem.h>

#include <com/Creation.h>
#include <playerpreview/PlayerControl.h>

KxPreviewCntrItem::~KxPreviewCntrItem() {
    deactivate();
    if (dispatch) dispatch->Release();
    if (object) object->Release();
}

bool KxPreviewCntrItem::createNewItem(const com::Guid& clsid) {
    com::IUnknown* made = nullptr;
    // An object already held is refused before anything is created, so one item never changes
    // objects.
    if (object || com::failed(com::createInstance(clsid, nullptr, com::IID_IUnknown,
                                                  reinterpret_cast<void**>(&made))))
        return false;
    object = made;
    return true;
}

void KxPreviewCntrItem::attachObject(com::IUnknown* attached) {
    if (object || !attached) return;
    attached->AddRef();
    object = attached;
}

bool KxPreviewCntrItem::activate(plat::ui::GlWindow* pane) {
    if (!object) return false;
    // Fetched before the embedding is tried and kept by deactivate, so properties can still be set
    // when embedding fails or has ended.
    if (!dispatch) dispatch = getItemDispatch();
    if (embedding) return true;
    IPlayerEmbedding* found = nullptr;
    if (com::failed(object->QueryInterface(IID_IPlayerEmbedding, reinterpret_cast<void**>(&found))))
        return false;
    if (com::failed(found->attachPane(pane))) {
        found->Release();
        return false;
    }
    embedding = found;
    return true;
}

void KxPreviewCntrItem::deactivate() {
    if (!embedding) return;
    embedding->attachPane(nullptr);
    embedding->Release();
    embedding = nullptr;
}

void KxPreviewCntrItem::setItemRects(plat::ui::Rect rect) {
    if (embedding && !rect.empty()) embedding->setItemSize(rect.width(), rect.height());
}

// Compares with S_OK rather than testing for success: S_FALSE, also a success code, counts as
// nothing drawn.
bool KxPreviewCntrItem::drawFrame() { return embedding && embedding->drawFrame() == com::S_OK; }

long KxPreviewCntrItem::getDispatchId(const std::u16string& name) {
    if (!dispatch) return -1;
    const char16_t* names[] = {name.c_str()};
    int32_t id = -1;
    if (com::failed(dispatch->GetIDsOfNames(com::kNullGuid, names, 1, 0, &id))) return -1;
    return id;
}

bool KxPreviewCntrItem::setStringProperty(long dispId, const std::string& value) {
    if (!dispatch) return false;
    DispVariant arg{VT_BSTR, com::bstrFromUtf8(value)};
    if (!arg.bstrVal) return false;
    const com::HRESULT hr =
        dispatch->Invoke(int32_t(dispId), DISPATCH_PROPERTYPUT, &arg, 1, nullptr);
    // The string stays ours after Invoke, so it is freed whether or not the object took the value.
    com::sysFreeString(arg.bstrVal);
    return com::succeeded(hr);
}

IDispatch* KxPreviewCntrItem::getItemDispatch() {
    IDispatch* found = nullptr;
    if (!object ||
        com::failed(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&found))))
        return nullptr;
    return found;
}
