// The server's classes, their registration and the exports.

#include <playercom/VrmlExBrowser.h>

#include <com/Object.h>
#include <com/Server.h>
#include <com/TaskMemory.h>

#include <platform/Module.h>

#include <playerbase/YpLog.h>
#include <playercore/YpEventObservers.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpNodeType.h>
#include <playercore/YpSFields.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

// Declared here, outside the unnamed namespace, because advise calls this exported function long
// before its definition at the end.
extern "C" void YPComFireThread(IVrmlExEventOutObserver* observer, IVrmlExEventOut* eventOut,
                                void* userData);

namespace {

// Declared ahead because new objects are attached to the server, while the server's own table
// needs the creators of the classes defined below.
com::Server& vrmlExServer();

// One scene call: `work` runs as a transaction on the scene's manager thread
// while the caller waits. False when the manager did not run it (stopped,
// aborted, failed): the caller then answers E_FAIL, not empty results.
class VrmlExCall : public YpTransaction {
public:
    // The work is taken by value and moved in. The lambdas passed here mostly capture their
    // caller's locals by reference, which holds up because the caller stays in submit until the
    // transaction is settled.
    explicit VrmlExCall(std::function<void()> work) : work_(std::move(work)) {}
    YpResult execute() override {
        // The work's own outcome does not travel through the transaction result. Callers set a
        // captured flag such as `done` and combine it with the answer of vrmlExSceneCall, so
        // success here means no more than that the work ran to its end.
        work_();
        return kYpSuccess;
    }

private:
    std::function<void()> work_;
};

// The one way by which the objects of this server reach the scene's fields, routes and observers.
// True says that `work` has run; whether it achieved anything is for the caller to find out from
// the variables it captured. A scene without a transaction manager gives false at once.
bool vrmlExSceneCall(YpSceneManager* scene, std::function<void()> work) {
    YpTransactionManager* manager = scene->getTransactionManager();
    if (!manager) return false;
    // The wait is skipped on the manager thread itself. An observer's Callback runs there and may
    // well read a value back, which comes through this function again and must not block the
    // thread that does the scene's work.
    if (!manager->isManagerThread()) scene->waitForWorld(-1, 0);
    auto* call = new VrmlExCall(std::move(work));
    // This reference keeps the transaction object alive across submit, whatever the manager does
    // with its own. After the matching unref the pointer must not be used, which is why the result
    // is kept in a local first.
    call->ref();
    const YpResult result = manager->submit(call, 1, 14);
    call->unref();
    // Any result other than kYpSubmitRun counts as not run, so callers need a single test for a
    // stopped, aborted or failed call.
    return result == kYpSubmitRun;
}

// What an eventOut object shares with the observers it was advised with:
// the object while it lives (null after, so a later call cannot revive
// it) and the observers to remove when it goes.
struct VrmlExAdvice {
    // Taken both for a release of the eventOut object and for an observer call's check and AddRef.
    // Whichever comes first decides: either the call gets a reference and the object lives on, or
    // the object is gone and the call finds null.
    std::mutex mutex;
    // A plain pointer, not a counted reference. The registered callbacks share this struct, so a
    // counted one would let an advised object keep itself alive for as long as its observers are
    // registered.
    IVrmlExEventOut* eventOut = nullptr;
    // Shared ownership, so that Release can still call remove on the observer list even when the
    // scene has given up its own hold on it.
    std::shared_ptr<YpEventObservers> observers;
    // One id for each successful advise; the same object may be advised several times, and its
    // last release takes back all of them.
    std::vector<uint64_t> ids;
};

// One field of a player node as a typed eventIn or eventOut object. It
// holds a reference on the node; a new object is made for every request.
template <class Iface, const com::Guid& Iid, VrmlExFieldTypes Code>
class VrmlExField : public com::Object, public Iface {
public:
    // The scene is kept as a plain pointer, since the host keeps it alive. An object made through
    // its class object gets a null scene, a null node and index -1, and the scene calls below test
    // for that before they touch anything.
    VrmlExField(YpSceneManager* scene, YpNode* node, int index)
        : scene_(scene), node_(node), index_(index), advice_(std::make_shared<VrmlExAdvice>()) {
        if (node_) node_->ref();
        // Decided at compile time: an eventIn class does not derive from IVrmlExEventOut, so its
        // advice keeps a null eventOut. The advise method, which exists in this template for both
        // directions, uses that null to refuse.
        if constexpr (std::is_base_of_v<IVrmlExEventOut, Iface>) advice_->eventOut = this;
    }
    ~VrmlExField() override {
        if (node_) node_->unref();
    }
    com::HRESULT QueryInterface(const com::Guid& iid, void** out) override {
        return NonDelegatingQueryInterface(iid, out);
    }
    uint32_t AddRef() override { return NonDelegatingAddRef(); }
    // The last release happens under the advice's lock, so that an observer
    // call cannot take the object up again as it goes; its observers are
    // removed after (waiting for one being called on another thread).
    uint32_t Release() override {
        // Held in a local because the release below may destroy this object and its advice_ member
        // with it, while the mutex inside the advice is still locked and the lists are still to be
        // read.
        const std::shared_ptr<VrmlExAdvice> advice = advice_;
        std::shared_ptr<YpEventObservers> observers;
        std::vector<uint64_t> ids;
        uint32_t left;
        {
            std::lock_guard<std::mutex> lock(advice->mutex);
            left = NonDelegatingRelease();
            if (left == 0) {
                // Set under the same lock in which an observer call checks the pointer and adds
                // its reference, so a call that starts later returns without touching the
                // destroyed object.
                advice->eventOut = nullptr;
                // Moved out rather than used here, so that the removal can run once the lock is
                // gone.
                observers = std::move(advice->observers);
                ids = std::move(advice->ids);
            }
        }
        // Must stay outside the lock. Removal waits for an observer being called on another
        // thread, and that call takes the same mutex on its way in; waiting with the mutex held
        // would leave both threads stuck.
        if (observers)
            for (uint64_t id : ids) observers->remove(id);
        return left;
    }
    com::HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override {
        // The cast picks the interface base of the object, because com::Object and Iface are
        // separate bases with different addresses. An id other than this class's own goes to
        // com::Object, so the untyped interfaces, such as that of a plain eventOut, are not
        // offered here.
        if (out && iid == Iid) return com::getInterface(static_cast<Iface*>(this), out);
        return com::Object::NonDelegatingQueryInterface(iid, out);
    }
    // Answered from the template argument without a scene call, so it also works on an object that
    // has no node.
    com::HRESULT getType(VrmlExFieldTypes* type) override {
        if (!type) return com::E_POINTER;
        *type = Code;
        return com::S_OK;
    }
    // The eventOut interfaces' advise (no override for the eventIns, which
    // have none): after each cascade in which the field sent an event, the
    // observer's Callback runs on the scene's manager thread, through
    // YPComFireThread, until this object goes or the scene shuts down. The
    // observer is held while it may be called.
    virtual com::HRESULT advise(IVrmlExEventOutObserver* observer, void* data) {
        // The last test turns eventIns away, whose advice has no eventOut. For an eventOut the
        // pointer is set from construction until the last release, and the caller's reference
        // rules that release out during this call.
        if (!scene_ || !node_ || !observer || !advice_->eventOut) return com::E_FAIL;
        // This reference belongs to `held`, whose deleter gives it back. The callback carries a
        // copy of `held`, so the observer is released when the last copy of the callback goes, and
        // also when one of the failure returns below is taken.
        observer->AddRef();
        std::shared_ptr<IVrmlExEventOutObserver> held(
            observer, [](IVrmlExEventOutObserver* o) { o->Release(); });
        // The callback gets the advice instead of `this`, so being registered does not keep the
        // object alive and a late call can see that it has gone.
        std::shared_ptr<VrmlExAdvice> advice = advice_;
        auto fire = [advice, held, data] {
            IVrmlExEventOut* out;
            {
                // The lock covers the lookup and the AddRef but not the Callback. An observer may
                // release or advise this same object from within its Callback, and both of these
                // take the mutex again.
                std::lock_guard<std::mutex> lock(advice->mutex);
                out = advice->eventOut;
                if (!out) return;
                out->AddRef();
            }
            // The reference taken above carries the object through this call, even when its holder
            // lets go of it meanwhile.
            YPComFireThread(held.get(), out, data);
            // May be the last reference, when the holder released the object during the Callback.
            // Release then removes this very observer from inside its own call.
            out->Release();
        };
        YpSceneManager* scene = scene_;
        YpNode* node = node_;
        const int index = index_;
        std::shared_ptr<YpEventObservers> observers;
        uint64_t id = 0;
        // The observer list is fetched and changed on the manager thread, the same one that runs
        // the callbacks.
        const bool ran = vrmlExSceneCall(scene, [&] {
            observers = scene->getEventObservers();
            if (observers) id = observers->add(node, index, fire);
        });
        // The id starts as 0 and stays so when the scene has no observer list, so 0 stands for not
        // registered.
        if (!ran || !id) return com::E_FAIL;
        // The ids are noted after the registration, for the last release to undo. The caller still
        // holds its reference here, so that release cannot have slipped in between the two.
        std::lock_guard<std::mutex> lock(advice->mutex);
        advice->observers = observers;
        advice->ids.push_back(id);
        return com::S_OK;
    }
    // The address that stands for the object as a whole. vrmlExMakeField also uses it to get the
    // IUnknown that it hands out, which is why it is public in this class.
    com::IUnknown* identity() override { return static_cast<Iface*>(this); }

protected:
    // Stores a value through `fill` on the manager thread and sends it to
    // the node; a node that refuses it keeps its previous value (and the
    // call still succeeds). E_FAIL when the call did not run.
    template <class F, class Fill>
    com::HRESULT store(Fill fill) {
        // The steps inside the call have a fixed order: save the old value, fill the field in
        // place, send it, and copy the old value back on refusal. The node reads the value from
        // its field, so the field must be filled before the send.
        if (!scene_ || !node_) return com::E_FAIL;
        YpSceneManager* scene = scene_;
        YpNode* node = node_;
        const int index = index_;
        bool done = false;
        const bool ran = vrmlExSceneCall(scene, [&] {
            YpNodeFields* block = node->getFieldBlock();
            // Gives null for a missing block, a missing field or a field of another type than F.
            // Each of these leaves `done` false and ends in E_FAIL.
            auto* field = dynamic_cast<F*>(block ? block->getField(index) : nullptr);
            if (!field) return;
            F saved;
            // Taken before `fill` overwrites the field; without it a refused value would stay in
            // the node.
            saved.copyValue(*field, nullptr);
            fill(*field);
            if (!YpNodeFields::sendEventIn(block, index)) field->copyValue(saved, nullptr);
            scene->requestRedraw(0);
            // Set for a refused value too. It records that a field of the right type was found and
            // the event was offered, not that the node took it.
            done = true;
        });
        return ran && done ? com::S_OK : com::E_FAIL;
    }

    // Runs `send` (field, block, index) on the manager thread for a field of
    // the player type `type`: node-valued fields and strings go to the node
    // through the player's own set operations. E_FAIL when the call did not
    // run.
    template <class Fn>
    com::HRESULT sendEvent(int type, Fn send) {
        // Unlike store, this saves and restores nothing: `send` hands the value to a set operation
        // of the player, which does the storing and sending itself.
        if (!scene_ || !node_) return com::E_FAIL;
        YpSceneManager* scene = scene_;
        YpNode* node = node_;
        const int index = index_;
        bool done = false;
        const bool ran = vrmlExSceneCall(scene, [&] {
            YpNodeFields* block = node->getFieldBlock();
            YpField* field = block ? block->getField(index) : nullptr;
            // Compared by type code because `send` gets the plain YpField, so no cast is there to
            // catch a field of the wrong type.
            if (!field || field->getType() != type) return;
            send(field, block, index);
            scene->requestRedraw(0);
            done = true;
        });
        return ran && done ? com::S_OK : com::E_FAIL;
    }

    // Reads the field's current value (a routed value pulled first) through
    // `copy` on the manager thread; E_FAIL when the call did not run.
    template <class F, class Copy>
    com::HRESULT read(Copy copy) {
        // `copy` runs on the manager thread and should do no more than copy the value out. The
        // getters below allocate the caller's BSTRs and task memory after this has returned, when
        // the scene is no longer held up.
        if (!scene_ || !node_) return com::E_FAIL;
        YpNode* node = node_;
        const int index = index_;
        bool done = false;
        const bool ran = vrmlExSceneCall(scene_, [&] {
            YpNodeFields* block = node->getFieldBlock();
            YpField* field = block ? block->getField(index) : nullptr;
            if (!field) return;
            // Without this step a field fed by a route could show the value of an earlier event.
            YpField::update(field, block, index);
            // The field is fetched from the block again after the update, so the cast and the copy
            // work on what the block holds by then.
            auto* typed = dynamic_cast<F*>(block->getField(index));
            if (!typed) return;
            // `copy` can refuse as well, for example for an index outside a list. Its false
            // becomes E_FAIL just as a call that did not run does.
            done = copy(*typed);
        });
        return ran && done ? com::S_OK : com::E_FAIL;
    }

private:
    // Not counted; null in objects made by their class object.
    YpSceneManager* scene_;
    YpNode* node_;
    // The field's position in the node's field block, or -1 without a node. It is looked up once
    // by name, in CVrmlExNode::findField.
    int index_;
    // Const, so that Release can copy the pointer before it takes the lock.
    const std::shared_ptr<VrmlExAdvice> advice_;
};

// Builds the base class from name parts: EventIn, SFTime and SFTIME give
// VrmlExField<IVrmlExEventInSFTime, IID_IVrmlExEventInSFTime, SFTIME>.
#define VRMLEX_FIELD_BASE(Dir, Type, Code) \
    VrmlExField<IVrmlEx##Dir##Type, IID_IVrmlEx##Dir##Type, Code>

// Single numbers: the value as it is, SFBool's any non-zero as true.
template <class Iface, const com::Guid& Iid, VrmlExFieldTypes Code, class F, class V>
class VrmlExNumberIn : public VrmlExField<Iface, Iid, Code> {
public:
    using VrmlExField<Iface, Iid, Code>::VrmlExField;
    com::HRESULT setValue(V value) override {
        // COM's true is -1, with all bits set. It is stored as 1, so a boolean written as -1 reads
        // back as 1, and a caller should test for non-zero rather than compare with -1. Other
        // types are cast to the type the field itself uses.
        return this->template store<F>([value](F& f) {
            if constexpr (std::is_same_v<F, YpSFBool>)
                f.value = value != 0 ? 1 : 0;
            else
                f.value = static_cast<decltype(f.value)>(value);
        });
    }
};

// The caller's variable is written inside the scene call, on the manager thread, while the caller
// waits. It keeps its old content when the call fails.
template <class Iface, const com::Guid& Iid, VrmlExFieldTypes Code, class F, class V>
class VrmlExNumberOut : public VrmlExField<Iface, Iid, Code> {
public:
    using VrmlExField<Iface, Iid, Code>::VrmlExField;
    com::HRESULT getValue(V* value) override {
        if (!value) return com::E_POINTER;
        return this->template read<F>([value](F& f) {
            *value = static_cast<V>(f.value);
            return true;
        });
    }
};

// Colours, vectors and rotations: N floats.
template <class Iface, const com::Guid& Iid, VrmlExFieldTypes Code, class F, int N>
class VrmlExFloatsIn : public VrmlExField<Iface, Iid, Code> {
public:
    using VrmlExField<Iface, Iid, Code>::VrmlExField;
    com::HRESULT setValue(float* value) override {
        if (!value) return com::E_FAIL;
        // Copied on the caller's thread before the scene call, so the manager thread does not read
        // the caller's memory. The array must hold N floats, as nothing here can check its length.
        float copy[N];
        std::memcpy(copy, value, sizeof(copy));
        // The array is captured by reference and keeps its type, so sizeof still gives the full
        // size here: 4 floats or 16 bytes for a rotation, not the size of a pointer.
        return this->template store<F>([&copy](F& f) { std::memcpy(f.value, copy, sizeof(copy)); });
    }
};

template <class Iface, const com::Guid& Iid, VrmlExFieldTypes Code, class F, int N>
class VrmlExFloatsOut : public VrmlExField<Iface, Iid, Code> {
public:
    using VrmlExField<Iface, Iid, Code>::VrmlExField;
    // The caller provides the room: N floats, so 12 bytes for a colour and 16 for a rotation. On
    // failure the buffer is left as it was.
    com::HRESULT getValue(float* value) override {
        if (!value) return com::E_POINTER;
        return this->template read<F>([value](F& f) {
            std::memcpy(value, f.value, sizeof(float) * N);
            return true;
        });
    }
};

// Times have classes of their own because the player stores a YpTime and not a plain number, so
// both directions have to convert from and to seconds.
class CVrmlExEventInSFTime : public VRMLEX_FIELD_BASE(EventIn, SFTime, SFTIME) {
public:
    using VrmlExField::VrmlExField;
    com::HRESULT setValue(double value) override {
        return store<YpSFTime>([value](YpSFTime& f) { f.value = YpTime::fromSeconds(value); });
    }
};

class CVrmlExEventOutSFTime : public VRMLEX_FIELD_BASE(EventOut, SFTime, SFTIME) {
public:
    using VrmlExField::VrmlExField;
    com::HRESULT getValue(double* value) override {
        if (!value) return com::E_POINTER;
        return read<YpSFTime>([value](YpSFTime& f) {
            *value = f.value.getSeconds();
            return true;
        });
    }
};

class CVrmlExEventInSFString : public VRMLEX_FIELD_BASE(EventIn, SFString, SFSTRING) {
public:
    using VrmlExField::VrmlExField;
    com::HRESULT setValue(com::BSTR value) override {
        // A null BSTR is often taken as an empty string in COM, but here it is refused. To send an
        // empty text, a caller passes an allocated BSTR of length zero.
        if (!value) return com::E_FAIL;
        // Converted before the scene call; the lambda may refer to this local because the caller
        // does not leave until the call is over.
        const std::string text = com::w2a(value);
        return store<YpSFString>([&text](YpSFString& f) { f.value = text.c_str(); });
    }
};

class CVrmlExEventOutSFString : public VRMLEX_FIELD_BASE(EventOut, SFString, SFSTRING) {
public:
    using VrmlExField::VrmlExField;
    com::HRESULT getValue(com::BSTR* value) override {
        if (!value) return com::E_POINTER;
        *value = nullptr;
        // The text is copied out on the manager thread and made into a BSTR afterwards. The
        // caller's pointer was set to null first, so it stays null on every failure past the
        // pointer check; on success the caller owns the string.
        std::string text;
        const com::HRESULT hr = read<YpSFString>([&text](YpSFString& f) {
            text = f.value.getString();
            return true;
        });
        if (hr != com::S_OK) return hr;
        *value = com::bstrFromUtf8(text);
        return *value ? com::S_OK : com::E_OUTOFMEMORY;
    }
};

// Pixel i of an image as the bytes of its components, the first component
// in the packed value's highest byte.
void vrmlExPackPixels(YpSFImageValue& image, const uint8_t* bytes, int64_t pixels, int components) {
    // The counter has 64 bits, and so does the byte offset i * components computed from it.
    for (int64_t i = 0; i < pixels; ++i) {
        uint32_t packed = 0;
        // Shifts what is there up by one byte and puts the next component below it. With three
        // components the bytes 0x10, 0x20, 0x30 give 0x10, then 0x1020, then 0x102030. Four
        // components fill the 32 bits, which is why setValue refuses more.
        for (int c = 0; c < components; ++c) packed = packed << 8 | bytes[i * components + c];
        image.setPixel(i, packed);
    }
}

class CVrmlExEventInSFImage : public VRMLEX_FIELD_BASE(EventIn, SFImage, SFIMAGE) {
public:
    using VrmlExField::VrmlExField;
    // Reads numComponents bytes per pixel; sizes the image cannot take are
    // refused before anything is read.
    com::HRESULT setValue(int32_t width, int32_t height, int32_t numComponents,
                          char* pixels) override {
        // Missing or non-positive arguments answer E_FAIL, while sizes over the limits answer
        // E_INVALIDARG, so a caller can tell the two apart.
        if (width <= 0 || height <= 0 || numComponents <= 0 || !pixels) return com::E_FAIL;
        if (width > YpSFImageValue::kMaxSide || height > YpSFImageValue::kMaxSide ||
            numComponents > 4)
            return com::E_INVALIDARG;
        // Widened before the multiplication, because two sides that each fit an int32_t can have a
        // product that does not.
        const int64_t count = int64_t(width) * height;
        if (count * numComponents > YpSFImageValue::kMaxBytes) return com::E_INVALIDARG;
        YpSFImageValue image;
        image.setSize(width, height, numComponents);
        // setSize reports nothing that is looked at here; an image without data afterwards is how
        // a failed allocation shows.
        if (!image.getData()) return com::E_OUTOFMEMORY;
        // The pixels are packed into a local image on the caller's thread, so the scene call is
        // left with a single assignment.
        vrmlExPackPixels(image, reinterpret_cast<const uint8_t*>(pixels), count, numComponents);
        return store<YpSFImage>([&image](YpSFImage& f) { f.value = image; });
    }
};

class CVrmlExEventOutSFImage : public VRMLEX_FIELD_BASE(EventOut, SFImage, SFIMAGE) {
public:
    using VrmlExField::VrmlExField;
    com::HRESULT getWidth(int32_t* value) override { return size(value, 0); }
    com::HRESULT getHeight(int32_t* value) override { return size(value, 1); }
    com::HRESULT getNumComponents(int32_t* value) override { return size(value, 2); }
    // A task-memory copy of every component of every pixel.
    com::HRESULT getPixels(int32_t* num, char** value) override {
        if (!num || !value) return com::E_POINTER;
        *num = 0;
        *value = nullptr;
        // Collects the bytes during the scene call; the task memory is allocated later, on the
        // caller's thread.
        std::vector<uint8_t> bytes;
        const com::HRESULT hr = read<YpSFImage>([&bytes](YpSFImage& f) {
            YpImageData* data = f.value.getData();
            // An image without data is a valid empty one: the bytes stay empty, and the caller
            // gets S_OK with a count of 0 and a null pointer.
            if (!data) return true;
            const int components = data->getComponents();
            const int64_t count = data->getPixelCount();
            bytes.resize(size_t(count * components));
            for (int64_t i = 0; i < count; ++i) {
                const uint32_t packed = f.value.getPixel(i);
                // The reverse of vrmlExPackPixels, highest used byte first. With three components
                // the shifts are 16, 8 and 0, so 0x102030 gives the bytes 0x10, 0x20, 0x30; with
                // one component the shift is 0.
                for (int c = 0; c < components; ++c)
                    bytes[size_t(i * components + c)] =
                        uint8_t(packed >> (8 * (components - 1 - c)));
            }
            return true;
        });
        if (hr != com::S_OK) return hr;
        if (bytes.empty()) return com::S_OK;
        auto* copy = static_cast<char*>(com::coTaskMemAlloc(bytes.size()));
        if (!copy) return com::E_OUTOFMEMORY;
        std::memcpy(copy, bytes.data(), bytes.size());
        *num = int32_t(bytes.size());
        *value = copy;
        return com::S_OK;
    }

private:
    // `which` picks the width (0), the height (1) or, for any other value, the component count. An
    // image without data answers 0 for each, with S_OK. Every call is a scene call of its own, so
    // the image may change between asking for the width and the height.
    com::HRESULT size(int32_t* value, int which) {
        if (!value) return com::E_POINTER;
        return read<YpSFImage>([value, which](YpSFImage& f) {
            const YpImageData* data = f.value.getData();
            *value = !data        ? 0
                     : which == 0 ? data->getWidth()
                     : which == 1 ? data->getHeight()
                                  : data->getComponents();
            return true;
        });
    }
};

// Makes the eventIn and eventOut class of one type as aliases. In and Out are the number types of
// the COM interface, which may differ from the value type of the field class F.
#define VRMLEX_NUMBER(Type, Code, F, In, Out)                                        \
    using CVrmlExEventIn##Type =                                                     \
        VrmlExNumberIn<IVrmlExEventIn##Type, IID_IVrmlExEventIn##Type, Code, F, In>; \
    using CVrmlExEventOut##Type =                                                    \
        VrmlExNumberOut<IVrmlExEventOut##Type, IID_IVrmlExEventOut##Type, Code, F, Out>;
VRMLEX_NUMBER(SFBool, SFBOOL, YpSFBool, int16_t, int16_t)
VRMLEX_NUMBER(SFFloat, SFFLOAT, YpSFFloat, float, float)
VRMLEX_NUMBER(SFInt32, SFINT32, YpSFInt32, uint32_t, uint32_t)
#undef VRMLEX_NUMBER

#define VRMLEX_FLOATS(Type, Code, F, N)                                             \
    using CVrmlExEventIn##Type =                                                    \
        VrmlExFloatsIn<IVrmlExEventIn##Type, IID_IVrmlExEventIn##Type, Code, F, N>; \
    using CVrmlExEventOut##Type =                                                   \
        VrmlExFloatsOut<IVrmlExEventOut##Type, IID_IVrmlExEventOut##Type, Code, F, N>;
VRMLEX_FLOATS(SFColor, SFCOLOR, YpSFColor, 3)
VRMLEX_FLOATS(SFRotation, SFROTATION, YpSFRotation, 4)
VRMLEX_FLOATS(SFVec2f, SFVEC2F, YpSFVec2f, 2)
VRMLEX_FLOATS(SFVec3f, SFVEC3F, YpSFVec3f, 3)
#undef VRMLEX_FLOATS

// Lists of N scalars an element (colours, floats, integers, rotations,
// vectors). A negative index, or one the list cannot reach, is refused.
template <class Iface, const com::Guid& Iid, VrmlExFieldTypes Code, class F, class Scalar, int N>
class VrmlExListIn : public VrmlExField<Iface, Iid, Code> {
public:
    using VrmlExField<Iface, Iid, Code>::VrmlExField;
    using Element = VrmlExElement<Scalar, N>;
    // An empty list cannot be sent.
    com::HRESULT setValue(int32_t num, typename Element::Elem* value) override {
        // Zero is refused along with negative counts, so a list cannot be emptied through this
        // interface.
        if (num <= 0 || !value) return com::E_FAIL;
        if (num > YpMField::kMaxCount) return com::E_INVALIDARG;
        // The elements are viewed as one run of scalars: two colours arrive as float[2][3] and are
        // copied as 2 * 3 = 6 floats. A list with N = 1 is already such a run.
        const auto* first = reinterpret_cast<const Scalar*>(value);
        std::vector<Scalar> copy(first, first + size_t(num) * N);
        return this->template store<F>([&copy, num](F& f) {
            // The list gets its new length first and is then overwritten in full, since the copy
            // holds exactly num * N scalars. The elements it had before do not matter.
            f.allocate(num);
            std::memcpy(f.getData(), copy.data(), copy.size() * sizeof(Scalar));
        });
    }
    com::HRESULT set1Value(int32_t index, typename Element::One value) override {
        // The upper limit is tested before anything is sent, which also keeps index + 1 below from
        // overflowing.
        if (index < 0 || index >= YpMField::kMaxCount) return com::E_INVALIDARG;
        Scalar element[N];
        // With one scalar an element `value` is the number itself; otherwise it points to N
        // scalars, which are copied here before the scene call.
        if constexpr (N == 1) {
            element[0] = value;
        } else {
            if (!value) return com::E_FAIL;
            std::memcpy(element, value, sizeof(element));
        }
        return this->template store<F>([&element, index](F& f) {
            // Writing past the end lengthens the list up to that element: index 5 in a list of 2
            // makes 6 elements, of which 2 to 4 hold whatever setNumValues puts there. An index
            // inside the list leaves the length alone.
            if (index >= f.getCount()) f.setNumValues(index + 1, nullptr);
            std::memcpy(f.getElement(index), element, sizeof(element));
        });
    }
};

// Both the whole list and its size are read in separate scene calls. A caller should use the count
// that getValue returns with the array, not one from an earlier getSize.
template <class Iface, const com::Guid& Iid, VrmlExFieldTypes Code, class F, class Scalar, int N>
class VrmlExListOut : public VrmlExField<Iface, Iid, Code> {
public:
    using VrmlExField<Iface, Iid, Code>::VrmlExField;
    using Element = VrmlExElement<Scalar, N>;
    com::HRESULT getSize(int32_t* size) override {
        if (!size) return com::E_POINTER;
        return this->template read<F>([size](F& f) {
            *size = f.getCount();
            return true;
        });
    }
    com::HRESULT getValue(int32_t* num, typename Element::Elem** values) override {
        if (!num || !values) return com::E_POINTER;
        *num = 0;
        *values = nullptr;
        std::vector<Scalar> copy;
        const com::HRESULT hr = this->template read<F>([&copy](F& f) {
            const auto* first = static_cast<const Scalar*>(f.getData());
            // An empty list may have no data pointer at all; the copy then simply stays empty.
            if (first) copy.assign(first, first + size_t(f.getCount()) * N);
            return true;
        });
        // Covers two cases with one return: a failed read passes its error on, and an empty list
        // answers S_OK with a count of 0 and a null array.
        if (hr != com::S_OK || copy.empty()) return hr;
        // Task memory, because the caller gives it back through free, which uses the matching
        // coTaskMemFree.
        void* block = com::coTaskMemAlloc(copy.size() * sizeof(Scalar));
        if (!block) return com::E_OUTOFMEMORY;
        std::memcpy(block, copy.data(), copy.size() * sizeof(Scalar));
        *num = int32_t(copy.size() / N);
        *values = static_cast<typename Element::Elem*>(block);
        return com::S_OK;
    }
    com::HRESULT get1Value(int32_t index, Scalar* value) override {
        if (!value) return com::E_POINTER;
        // Caught before the scene call. An index past the end can be judged only by the list
        // itself, so the lambda does that and its false also ends in E_FAIL.
        if (index < 0) return com::E_FAIL;
        return this->template read<F>([index, value](F& f) {
            if (index >= f.getCount()) return false;
            std::memcpy(value, f.getElement(index), sizeof(Scalar) * N);
            return true;
        });
    }
    com::HRESULT free(typename Element::Elem** values) override {
        if (!values) return com::E_FAIL;
        // Needs neither scene nor node, so an array can still be given back after the scene has
        // stopped.
        com::coTaskMemFree(*values);
        *values = nullptr;
        return com::S_OK;
    }
};

// N is the number of scalars an element. The same value sets the array type in the interface and
// the sizes copied in both directions, so it must match the element size of the list class F.
#define VRMLEX_LIST(Type, Code, F, Scalar, N)                                             \
    using CVrmlExEventIn##Type =                                                          \
        VrmlExListIn<IVrmlExEventIn##Type, IID_IVrmlExEventIn##Type, Code, F, Scalar, N>; \
    using CVrmlExEventOut##Type =                                                         \
        VrmlExListOut<IVrmlExEventOut##Type, IID_IVrmlExEventOut##Type, Code, F, Scalar, N>;
VRMLEX_LIST(MFColor, MFCOLOR, YpMFColor, float, 3)
VRMLEX_LIST(MFFloat, MFFLOAT, YpMFFloat, float, 1)
VRMLEX_LIST(MFInt32, MFINT32, YpMFInt32, uint32_t, 1)
VRMLEX_LIST(MFRotation, MFROTATION, YpMFRotation, float, 4)
VRMLEX_LIST(MFVec2f, MFVEC2F, YpMFVec2f, float, 2)
VRMLEX_LIST(MFVec3f, MFVEC3F, YpMFVec3f, float, 3)
#undef VRMLEX_LIST

class CVrmlExBrowser;

// One player node as a COM object. It holds a reference on its player node
// and on its browser, so a browser released before its nodes stays valid.
// A null SFNode or MFNode element reads as an object without a player node,
// whose calls fail.
class CVrmlExNode : public com::Object, public IVrmlExNode {
public:
    // Made by CVrmlExBrowser::nodeObject, which holds the table's lock meanwhile and enters the
    // new object in the table.
    CVrmlExNode(CVrmlExBrowser* browser, YpNode* node);
    ~CVrmlExNode() override;
    com::HRESULT QueryInterface(const com::Guid& iid, void** out) override {
        return NonDelegatingQueryInterface(iid, out);
    }
    uint32_t AddRef() override { return NonDelegatingAddRef(); }
    // Not the usual one-line forward: the last release has to be tied to the browser's table, so
    // the body follows once CVrmlExBrowser is defined.
    uint32_t Release() override;
    com::HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override {
        if (out && iid == IID_IVrmlExNode)
            return com::getInterface(static_cast<IVrmlExNode*>(this), out);
        return Object::NonDelegatingQueryInterface(iid, out);
    }
    com::HRESULT getType(com::BSTR* type) override {
        if (!type) return com::E_POINTER;
        // An object without a player node answers E_FAIL and leaves *type unwritten. A node
        // without a type name answers an empty string instead of failing.
        if (!node_) return com::E_FAIL;
        *type = com::bstrFromUtf8(node_->getTypeName() ? node_->getTypeName() : "");
        return *type ? com::S_OK : com::E_OUTOFMEMORY;
    }
    com::HRESULT getEventIn(com::BSTR name, com::IUnknown** out) override {
        return findField(name, true, out);
    }
    com::HRESULT getEventOut(com::BSTR name, com::IUnknown** out) override {
        return findField(name, false, out);
    }
    // Hands out the bare pointer without adding a reference. It stays valid as long as this object
    // does, because the object holds the node; a caller that wants it for longer must take a
    // reference of its own.
    com::HRESULT reserved(void** node) override {
        if (!node) return com::E_POINTER;
        *node = node_;
        return node_ ? com::S_OK : com::E_FAIL;
    }

protected:
    com::IUnknown* identity() override { return static_cast<IVrmlExNode*>(this); }

private:
    // Serves both directions: `in` selects eventIns, otherwise eventOuts.
    com::HRESULT findField(com::BSTR name, bool in, com::IUnknown** out);
    // A counted reference, taken in the constructor and given back in the destructor.
    CVrmlExBrowser* browser_;
    // Counted as well, and the key of this object in the browser's table; null when the object
    // stands for an empty node value.
    YpNode* node_;
};

// The player node behind a node object; null for none.
YpNode* vrmlExPlayerNode(IVrmlExNode* node) {
    void* player = nullptr;
    // Goes through the interface method rather than a cast to CVrmlExNode, so it relies on nothing
    // but reserved. The returned node is borrowed from the object, and the caller of the COM
    // method has to keep that object alive for the length of the call.
    if (!node || node->reserved(&player) != com::S_OK) return nullptr;
    return static_cast<YpNode*>(player);
}

// BSTRs as the player's texts.
std::vector<YpString> vrmlExTexts(const com::BSTR* texts, int32_t count) {
    std::vector<YpString> out;
    // The converted text is a temporary that lasts until the YpString has been made from it. With
    // a count of 0 the array is not touched, so loadURL may pass a null parameter list.
    for (int32_t i = 0; i < count; ++i) out.emplace_back(com::w2a(texts[i]).c_str());
    return out;
}

class CVrmlExBrowser : public com::Object, public IVrmlExBrowser {
public:
    // The scene is null when the class object makes the browser; sceneCall, getNode and answer
    // each test for that.
    explicit CVrmlExBrowser(YpSceneManager* scene) : scene_(scene) {}
    COM_DECLARE_UNKNOWN
    com::HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override {
        if (out && iid == IID_IVrmlExBrowser)
            return com::getInterface(static_cast<IVrmlExBrowser*>(this), out);
        return Object::NonDelegatingQueryInterface(iid, out);
    }

    // Name and version need no world: nothing waits for it.
    com::HRESULT getName(com::BSTR* name) override { return answer(name, "Nimbra Player"); }
    com::HRESULT getVersion(com::BSTR* version) override { return answer(version, "2.1"); }

    com::HRESULT getCurrentSpeed(float* speed) override {
        return sceneValue(speed, [](YpSceneManager* scene) { return scene->getCurrentSpeed(); });
    }
    com::HRESULT getCurrentFrameRate(float* rate) override {
        return sceneValue(rate, [](YpSceneManager* scene) { return scene->getCurrentFrameRate(); });
    }
    com::HRESULT getWorldURL(com::BSTR* url) override {
        if (!url) return com::E_POINTER;
        *url = nullptr;
        std::string text;
        const com::HRESULT hr = sceneValue(&text, [](YpSceneManager* scene) {
            // The unique_ptr takes over the string that the scene returns and deletes it after the
            // copy. No world URL gives an empty text, which is still a success.
            std::unique_ptr<YpString> got(scene->getWorldURL());
            return std::string(got ? got->getString() : "");
        });
        if (hr != com::S_OK) return hr;
        *url = com::bstrFromUtf8(text);
        return *url ? com::S_OK : com::E_OUTOFMEMORY;
    }
    com::HRESULT loadURL(int32_t numUrls, com::BSTR* url, int32_t numParams,
                         com::BSTR* parameter) override {
        // At least one URL is needed, but parameters may be missing altogether: a null parameter
        // array is accepted as long as its count is 0.
        if (numUrls <= 0 || !url || numParams < 0 || (numParams > 0 && !parameter))
            return com::E_FAIL;
        const std::vector<YpString> urls = vrmlExTexts(url, numUrls);
        const std::vector<YpString> params = vrmlExTexts(parameter, numParams);
        return sceneCall([&](YpSceneManager* scene) {
            // S_OK says that the scene was given the request. loadURL's own outcome is not looked
            // at, so it tells nothing about whether the world could be loaded.
            scene->loadURL(urls.data(), numUrls, params.empty() ? nullptr : params.data(),
                           numParams, 1);
            return true;
        });
    }
    com::HRESULT setDescription(com::BSTR description) override {
        const std::string text = com::w2a(description);
        return sceneCall([&](YpSceneManager* scene) {
            scene->setDescription(text.c_str());
            return true;
        });
    }
    com::HRESULT createVrmlFromURL(int32_t numUrls, com::BSTR* url, IVrmlExNode* node,
                                   com::BSTR event) override {
        YpNode* target = vrmlExPlayerNode(node);
        // A null node object and one without a player node both end here, since the result needs a
        // node to be sent to.
        if (numUrls <= 0 || !url || !target) return com::E_FAIL;
        YpMFString urls;
        const std::vector<YpString> texts = vrmlExTexts(url, numUrls);
        urls.setValues(0, numUrls, texts.data());
        const std::string eventIn = com::w2a(event);
        return sceneCall([&](YpSceneManager* scene) {
            // A zero from the scene becomes E_FAIL through sceneCall's flag.
            return scene->createVrmlFromURL(urls, target, eventIn.c_str()) != 0;
        });
    }
    com::HRESULT getNode(com::BSTR name, IVrmlExNode** out) override {
        if (!out) return com::E_POINTER;
        *out = nullptr;
        if (!scene_) return com::E_FAIL;
        const std::string text = com::w2a(name);
        YpNode* found = nullptr;
        YpSceneManager* scene = scene_;
        const bool ran = vrmlExSceneCall(scene, [&] {
            found = scene->getNamedNode(text.c_str());
            // Referenced while still on the manager thread. Otherwise the scene could let the node
            // go between the end of this call and the moment the node object takes its own
            // reference.
            if (found) found->ref();
        });
        if (!ran || !found) {
            // The call can count as not run although the lambda got as far as finding the node;
            // the reference it took then has to be given back here.
            if (found) found->unref();
            if (YpLog::theLog)
                YpLog::theLog->info(0x8000040d, "Browser::getNode: Node %s not found in database",
                                    text.c_str());
            return com::E_FAIL;
        }
        IVrmlExNode* node = nodeObject(found);
        found->unref();  // the node object holds its own reference
        if (!node) return com::E_OUTOFMEMORY;
        *out = node;
        return com::S_OK;
    }
    // The node object of a player node with one reference for the caller:
    // one player node is always the same COM object. Null without memory.
    // A null player node gets an object of its own, outside the table.
    IVrmlExNode* nodeObject(YpNode* player) {
        // Held over the search, the insertion and the AddRef together. Two threads asking for the
        // same node thus get one object, and an object found in the table cannot reach its last
        // release before it has been counted for the new caller.
        std::lock_guard<std::mutex> lock(nodesMutex_);
        // A null player node skips the search and gets a new object on each request, so two empty
        // node values are not the same COM object.
        auto it = player ? nodes_.find(player) : nodes_.end();
        CVrmlExNode* node = nullptr;
        if (it != nodes_.end()) {
            node = it->second;
        } else {
            node = new (std::nothrow) CVrmlExNode(this, player);
            if (!node) return nullptr;
            node->attachServer(&vrmlExServer());
            // The table keeps the bare pointer; the object's destructor takes the entry out again.
            if (player) nodes_[player] = node;
        }
        // The caller's reference, for a found object and a new one alike. A new object starts
        // without any.
        node->AddRef();
        return node;
    }
    // Called by a node object on its last release, under nodesMutex().
    void forget(YpNode* node) { nodes_.erase(node); }
    // Given out for CVrmlExNode::Release, which must hold it around the last release.
    std::mutex& nodesMutex() { return nodesMutex_; }
    YpSceneManager* scene() const { return scene_; }
    com::HRESULT addRoute(IVrmlExNode* from, com::BSTR fromEventOut, IVrmlExNode* to,
                          com::BSTR toEventIn) override {
        return route(true, from, fromEventOut, to, toEventIn);
    }
    com::HRESULT deleteRoute(IVrmlExNode* from, com::BSTR fromEventOut, IVrmlExNode* to,
                             com::BSTR toEventIn) override {
        return route(false, from, fromEventOut, to, toEventIn);
    }
    // The array is task memory (free with coTaskMemFree); each node object
    // in it holds one reference for the caller.
    com::HRESULT createVrmlFromString(com::BSTR vrmlSyntax, int32_t* numNodes,
                                      IVrmlExNode*** nodes) override {
        if (!numNodes || !nodes) return com::E_POINTER;
        *nodes = nullptr;
        *numNodes = 0;
        // The outputs are cleared before the scene is asked, so a failure from here on leaves the
        // caller with a null array and a count of 0.
        const std::string text = com::w2a(vrmlSyntax);
        YpArray* list = nullptr;
        const com::HRESULT hr = sceneCall([&](YpSceneManager* scene) {
            list = scene->createVrmlFromString(text.c_str());
            return list != nullptr;
        });
        std::vector<YpNode*> made;
        if (list) {
            // The array holds node pointers, so at(i) gives the address of one. The entries are
            // copied before the list is deleted; deleting it leaves the references on the nodes,
            // which are now for `release` to drop.
            for (int i = 0; i < list->getLength(); ++i)
                made.push_back(*static_cast<YpNode**>(list->at(i)));
            delete list;
        }
        // The parse's references go once the node objects hold theirs.
        auto release = [&made] {
            for (YpNode* n : made)
                if (n) n->unref();
        };
        // An empty result is a failure here, unlike an empty MFNode read, which answers S_OK.
        // `release` runs on every way out from here on, because the parse's references would
        // otherwise stay.
        if (hr != com::S_OK || made.empty()) {
            release();
            return com::E_FAIL;
        }
        auto** array =
            static_cast<IVrmlExNode**>(com::coTaskMemAlloc(sizeof(IVrmlExNode*) * made.size()));
        if (!array) {
            release();
            return com::E_OUTOFMEMORY;
        }
        for (size_t i = 0; i < made.size(); ++i) {
            // A null entry in the list is allowed and becomes an object without a player node.
            array[i] = nodeObject(made[i]);
            if (!array[i]) {
                // Takes back the objects made so far, those below i, then the array itself. The
                // parse's own references come after, so the player nodes are still held while
                // their objects go.
                for (size_t j = 0; j < i; ++j) array[j]->Release();
                com::coTaskMemFree(array);
                release();
                return com::E_OUTOFMEMORY;
            }
        }
        release();
        *numNodes = int32_t(made.size());
        *nodes = array;
        return com::S_OK;
    }
    com::HRESULT replaceWorld(int32_t numNodes, IVrmlExNode** nodes) override {
        if (numNodes < 0 || (numNodes > 0 && !nodes)) return com::E_FAIL;
        std::vector<YpNode*> players;
        // Node objects without a player node are passed on as null entries, not refused as the
        // node-valued eventIns do. The positions and the count therefore stay as the caller gave
        // them.
        for (int32_t i = 0; i < numNodes; ++i) players.push_back(vrmlExPlayerNode(nodes[i]));
        return sceneCall([&](YpSceneManager* scene) {
            // A count of 0 is allowed and reaches the scene as a null array with length 0.
            scene->replaceWorld(players.empty() ? nullptr : players.data(), numNodes);
            return true;
        });
    }

    static com::Object* create(com::IUnknown* outer, com::HRESULT* hr) {
        // Without a scene: such a browser can be asked for its interfaces, but its calls fail. *hr
        // is written only when memory runs out, so the caller must have set it beforehand.
        auto* browser = new (std::nothrow) CVrmlExBrowser(nullptr);
        if (!browser) *hr = com::E_OUTOFMEMORY;
        return browser;
    }

protected:
    com::IUnknown* identity() override { return static_cast<IVrmlExBrowser*>(this); }

private:
    // Runs `fn` (true when the scene did what was asked) as a scene call;
    // E_FAIL without a scene, when the call did not run or was refused.
    template <class Fn>
    com::HRESULT sceneCall(Fn fn) {
        if (!scene_) return com::E_FAIL;
        YpSceneManager* scene = scene_;
        bool done = false;
        // `fn` gets the scene as a parameter and answers whether it was content. The flag stays
        // false when the manager does not run the call, so both kinds of failure end in the same
        // E_FAIL.
        const bool ran = vrmlExSceneCall(scene, [&] { done = fn(scene); });
        return ran && done ? com::S_OK : com::E_FAIL;
    }
    // The value is gathered in a local and copied to *out after the call has succeeded, so the
    // caller's variable is not changed on failure. The null check comes first and needs no scene.
    template <class T, class Fn>
    com::HRESULT sceneValue(T* out, Fn fn) {
        if (!out) return com::E_POINTER;
        T value{};
        const com::HRESULT hr = sceneCall([&](YpSceneManager* scene) {
            value = fn(scene);
            return true;
        });
        if (hr == com::S_OK) *out = value;
        return hr;
    }
    com::HRESULT route(bool add, IVrmlExNode* from, com::BSTR fromEventOut, IVrmlExNode* to,
                       com::BSTR toEventIn) {
        // Both nodes are borrowed from the caller's node objects, which must outlive the call. A
        // null object, or one without a player node, at either end is refused.
        YpNode* source = vrmlExPlayerNode(from);
        YpNode* target = vrmlExPlayerNode(to);
        if (!source || !target) return com::E_FAIL;
        const std::string out = com::w2a(fromEventOut), in = com::w2a(toEventIn);
        // The last two flags of findField select eventIns and eventOuts, in that order: the source
        // is searched for an eventOut, the target for an eventIn. Adding and deleting share this
        // check, so a misspelt name fails in both.
        return sceneCall([&](YpSceneManager* scene) {
            // The scene makes routes later: names it would not find fail now.
            if (source->getNodeType()->findField(out.c_str(), false, false, true) ==
                    YpFieldDecl::kNone ||
                target->getNodeType()->findField(in.c_str(), false, true, false) ==
                    YpFieldDecl::kNone)
                return false;
            return (add ? scene->addRoute(source, out.c_str(), target, in.c_str())
                        : scene->deleteRoute(source, out.c_str(), target, in.c_str())) != 0;
        });
    }

    // A browser made without a scene (by its class object) answers nothing.
    com::HRESULT answer(com::BSTR* out, const char* text) {
        // Tested before the pointer, so a browser without a scene answers E_FAIL even for a null
        // `out`.
        if (!scene_) return com::E_FAIL;
        if (!out) return com::E_POINTER;
        *out = com::bstrFromUtf8(text);
        return *out ? com::S_OK : com::E_OUTOFMEMORY;
    }

    // Not owned; set once, and null for a browser made by its class object.
    YpSceneManager* scene_;
    // No references: nodes remove themselves. Node objects may be let go on
    // the thread of an observer call, so the table has a lock.
    std::mutex nodesMutex_;
    // The keys stay valid because a node object holds a reference on its player node until it has
    // taken its own entry out.
    std::map<YpNode*, CVrmlExNode*> nodes_;
};

// The last release and the removal from the table happen under the table's
// lock, so a lookup on another thread never takes up an object on its way
// out. The browser is held meanwhile: its lock must outlive the release.
uint32_t CVrmlExNode::Release() {
    // Copied to a local because this object, and browser_ with it, may be destroyed by the release
    // below.
    CVrmlExBrowser* browser = browser_;
    browser->AddRef();
    uint32_t left;
    {
        std::lock_guard<std::mutex> lock(browser->nodesMutex());
        // On the last reference the destructor runs inside this call, so its removal from the
        // table also happens under the lock.
        left = NonDelegatingRelease();
    }
    // Comes after the lock's scope has ended: this may be the last reference on the browser, and a
    // mutex must not be destroyed while it is locked.
    browser->Release();
    return left;
}

CVrmlExNode::CVrmlExNode(CVrmlExBrowser* browser, YpNode* node) : browser_(browser), node_(node) {
    // Runs under the table's lock when called from nodeObject, so nothing in this constructor may
    // take that lock.
    browser_->AddRef();
    if (node_) node_->ref();
}

CVrmlExNode::~CVrmlExNode() {
    if (node_) {
        // Takes no lock of its own: Release already holds the table's mutex, and locking a
        // std::mutex twice on one thread does not work. The entry goes before the node's reference
        // does, so the table has no key for a node that may be gone.
        browser_->forget(node_);
        node_->unref();
    }
    // Cannot be the browser's last reference, since Release holds another one until the lock is
    // free.
    browser_->Release();
}

// The player nodes of node objects for a node-valued eventIn; false when one
// has no player node.
bool vrmlExPlayerNodes(IVrmlExNode* const* nodes, int32_t num, std::vector<YpNode*>& out) {
    for (int32_t i = 0; i < num; ++i) {
        YpNode* player = vrmlExPlayerNode(nodes[i]);
        // Stops at the first object without a player node. `out` may then hold the nodes before
        // it, but no references were taken, so the caller can just drop the list.
        if (!player) return false;
        out.push_back(player);
    }
    return true;
}

// SFNode: the node object's player node goes to the node through the
// player's own event operation.
class CVrmlExEventInSFNode : public VRMLEX_FIELD_BASE(EventIn, SFNode, SFNODE) {
public:
    using VrmlExField::VrmlExField;
    com::HRESULT setValue(IVrmlExNode* value) override {
        YpNode* player = vrmlExPlayerNode(value);
        // Null is refused, so a node field cannot be cleared this way.
        if (!player) return com::E_FAIL;
        return sendEvent(kYpSFNode, [player](YpField* f, YpNodeFields* block, int index) {
            ypSFNodeSetValueAsEventIn(f, block, index, player);
        });
    }
};

// Lists of nodes: sent whole (never empty) or by element.
class CVrmlExEventInMFNode : public VRMLEX_FIELD_BASE(EventIn, MFNode, MFNODE) {
public:
    using VrmlExField::VrmlExField;
    com::HRESULT setValue(int32_t num, IVrmlExNode** nodes) override {
        if (num <= 0 || !nodes) return com::E_FAIL;
        if (num > YpMField::kMaxCount) return com::E_INVALIDARG;
        std::vector<YpNode*> players;
        // One unusable object refuses the whole list; nothing has been sent by then.
        if (!vrmlExPlayerNodes(nodes, num, players)) return com::E_FAIL;
        return sendEvent(kYpMFNode, [&players, num](YpField* f, YpNodeFields* block, int index) {
            ypMFNodeSetValueAsEventIn(f, block, index, num, players.data());
        });
    }
    com::HRESULT set1Value(int32_t index, IVrmlExNode* node) override {
        if (index < 0 || index >= YpMField::kMaxCount) return com::E_INVALIDARG;
        YpNode* player = vrmlExPlayerNode(node);
        if (!player) return com::E_FAIL;
        // Two indexes meet here: `i` is the field's place in the node's block, which sendEvent
        // passes in, while the captured `index` is the element's place in the list.
        return sendEvent(kYpMFNode, [player, index](YpField* f, YpNodeFields* block, int i) {
            ypMFNodeSet1ValueAsEventIn(f, block, i, index, player);
        });
    }
};

// Reads of node-valued fields hand out the owner browser's node objects:
// one player node is always the same object. The read's references on the
// player nodes go once the objects hold theirs.
template <class Iface, const com::Guid& Iid, VrmlExFieldTypes Code>
class VrmlExNodesOut : public VrmlExField<Iface, Iid, Code> {
public:
    // The owner may be left out so that vrmlExEmptyField can make these classes with the same
    // three arguments as the others.
    VrmlExNodesOut(YpSceneManager* scene, YpNode* node, int index, CVrmlExBrowser* owner = nullptr)
        : VrmlExField<Iface, Iid, Code>(scene, node, index), owner_(owner) {
        // Held for as long as this object lives, because its reads use the owner's table even when
        // the caller has released the browser.
        if (owner_) owner_->AddRef();
    }
    ~VrmlExNodesOut() override {
        if (owner_) owner_->Release();
    }

protected:
    // The nodes of the field (element `only`, or all for -1), referenced;
    // false when the call did not run or `only` is not in the list.
    bool readNodes(int only, std::vector<YpNode*>& out) {
        // Without an owner there is no table to make node objects from. The getters rely on this
        // test: once readNodes has answered true they use owner_ unchecked.
        if (!owner_) return false;
        // Read as the base type YpField, which fits a single node and a list alike; the type code
        // then chooses the branch.
        const com::HRESULT hr = this->template read<YpField>([&](YpField& f) {
            // Takes the reference on the manager thread, so the nodes outlast the scene call. Null
            // nodes are kept in the list to preserve the positions and the count.
            auto keep = [&out](YpNode* n) {
                if (n) n->ref();
                out.push_back(n);
            };
            if (f.getType() == kYpSFNode) {
                keep(static_cast<YpSFNode&>(f).getValue());
                return true;
            }
            if (f.getType() != kYpMFNode) return false;
            auto& list = static_cast<YpMFNode&>(f);
            // With -1 for all elements this test is never true, so an empty list passes it and
            // gives an empty result.
            if (only >= list.getCount()) return false;
            // In a list of 3, `only` -1 runs from 0 to 2, and `only` 2 runs over element 2 alone.
            for (int i = only < 0 ? 0 : only; i < (only < 0 ? list.getCount() : only + 1); ++i)
                keep(list.get1Value(i));
            return true;
        });
        if (hr == com::S_OK) return true;
        // The nodes may have been collected although the call counts as failed; dropping them here
        // gives the caller an empty list to go with the false.
        dropNodes(out);
        return false;
    }
    // Empties the list as well, so calling it again after a failed readNodes, as the getters do,
    // gives no reference back twice.
    static void dropNodes(std::vector<YpNode*>& nodes) {
        for (YpNode* n : nodes)
            if (n) n->unref();
        nodes.clear();
    }
    CVrmlExBrowser* owner_;
};

class CVrmlExEventOutSFNode
    : public VrmlExNodesOut<IVrmlExEventOutSFNode, IID_IVrmlExEventOutSFNode, SFNODE> {
public:
    using VrmlExNodesOut::VrmlExNodesOut;
    com::HRESULT getValue(IVrmlExNode** value) override {
        if (!value) return com::E_POINTER;
        *value = nullptr;
        std::vector<YpNode*> nodes;
        if (!readNodes(-1, nodes) || nodes.size() != 1) {
            dropNodes(nodes);
            return com::E_FAIL;
        }
        *value = owner_->nodeObject(nodes[0]);
        // Comes after nodeObject, which has let the COM object take its own reference; before it
        // the player node might already be gone. It runs when memory ran out as well.
        dropNodes(nodes);
        return *value ? com::S_OK : com::E_OUTOFMEMORY;
    }
};

class CVrmlExEventOutMFNode
    : public VrmlExNodesOut<IVrmlExEventOutMFNode, IID_IVrmlExEventOutMFNode, MFNODE> {
public:
    using VrmlExNodesOut::VrmlExNodesOut;
    com::HRESULT getSize(int32_t* size) override {
        if (!size) return com::E_POINTER;
        return read<YpMFNode>([size](YpMFNode& f) {
            *size = f.getCount();
            return true;
        });
    }
    // A task-memory array of node objects, one reference each for the caller.
    com::HRESULT getValue(int32_t* num, IVrmlExNode*** values) override {
        if (!num || !values) return com::E_POINTER;
        *num = 0;
        *values = nullptr;
        std::vector<YpNode*> nodes;
        if (!readNodes(-1, nodes)) return com::E_FAIL;
        // An empty list is a success with a null array and a count of 0.
        if (nodes.empty()) return com::S_OK;
        auto** array =
            static_cast<IVrmlExNode**>(com::coTaskMemAlloc(sizeof(IVrmlExNode*) * nodes.size()));
        com::HRESULT hr = array ? com::S_OK : com::E_OUTOFMEMORY;
        // The array pointer is part of the loop condition: it skips the loop when the allocation
        // failed, and ends it once a failed node object has set the pointer to null.
        for (size_t i = 0; array && i < nodes.size(); ++i) {
            array[i] = owner_->nodeObject(nodes[i]);
            if (array[i]) continue;
            // Gives back the references of the objects made so far, before the array that lists
            // them is freed.
            for (size_t j = 0; j < i; ++j) array[j]->Release();
            com::coTaskMemFree(array);
            array = nullptr;
            hr = com::E_OUTOFMEMORY;
        }
        // Taken before dropNodes, which clears the list.
        const auto count = int32_t(nodes.size());
        dropNodes(nodes);
        if (hr != com::S_OK) return hr;
        *num = count;
        *values = array;
        return com::S_OK;
    }
    com::HRESULT get1Value(int32_t index, IVrmlExNode** value) override {
        if (!value) return com::E_POINTER;
        *value = nullptr;
        std::vector<YpNode*> nodes;
        // Negative indexes must be stopped before readNodes, where -1 would mean the whole list;
        // in a list of one element that would even pass the size test.
        if (index < 0 || !readNodes(index, nodes) || nodes.size() != 1) {
            dropNodes(nodes);
            return com::E_FAIL;
        }
        *value = owner_->nodeObject(nodes[0]);
        dropNodes(nodes);
        return *value ? com::S_OK : com::E_OUTOFMEMORY;
    }
};

// Lists of strings: each BSTR as the player's text and back.
class CVrmlExEventInMFString : public VRMLEX_FIELD_BASE(EventIn, MFString, MFSTRING) {
public:
    using VrmlExField::VrmlExField;
    com::HRESULT setValue(int32_t num, com::BSTR* value) override {
        if (num <= 0 || !value) return com::E_FAIL;
        if (num > YpMField::kMaxCount) return com::E_INVALIDARG;
        const std::vector<YpString> texts = vrmlExTexts(value, num);
        return store<YpMFString>([&texts, num](YpMFString& f) {
            // Sets the length before the texts are put in. Without it a list of 5 that is sent 2
            // new strings would keep its last 3 old ones.
            f.setNumValues(num, nullptr);
            f.setValues(0, num, texts.data());
        });
    }
    com::HRESULT set1Value(int32_t index, com::BSTR value) override {
        if (index < 0 || index >= YpMField::kMaxCount) return com::E_INVALIDARG;
        // As with a single string, a null BSTR is refused; an empty text has to be an allocated
        // one.
        if (!value) return com::E_FAIL;
        const YpString text(com::w2a(value).c_str());
        return store<YpMFString>([&text, index](YpMFString& f) { f.setValues(index, 1, &text); });
    }
};

class CVrmlExEventOutMFString : public VRMLEX_FIELD_BASE(EventOut, MFString, MFSTRING) {
public:
    using VrmlExField::VrmlExField;
    com::HRESULT getSize(int32_t* size) override {
        if (!size) return com::E_POINTER;
        return read<YpMFString>([size](YpMFString& f) {
            *size = f.getCount();
            return true;
        });
    }
    // A task-memory array of new BSTRs: free releases the array, the strings
    // stay the caller's.
    com::HRESULT getValue(int32_t* num, com::BSTR** values) override {
        if (!num || !values) return com::E_POINTER;
        *num = 0;
        *values = nullptr;
        std::vector<std::string> texts;
        const com::HRESULT hr = read<YpMFString>([&texts](YpMFString& f) {
            // Copied into strings of their own, because the field's texts may change as soon as
            // the scene call is over.
            for (int i = 0; i < f.getCount(); ++i) texts.emplace_back(f.getValues()[i].getString());
            return true;
        });
        if (hr != com::S_OK || texts.empty()) return hr;
        auto* array =
            static_cast<com::BSTR*>(com::coTaskMemAlloc(sizeof(com::BSTR) * texts.size()));
        if (!array) return com::E_OUTOFMEMORY;
        for (size_t i = 0; i < texts.size(); ++i) {
            array[i] = com::bstrFromUtf8(texts[i]);
            // A string that cannot be made undoes the whole array: the strings below i are freed
            // one by one, then the array. The caller's outputs are still null and 0 at this point.
            if (array[i]) continue;
            for (size_t j = 0; j < i; ++j) com::sysFreeString(array[j]);
            com::coTaskMemFree(array);
            return com::E_OUTOFMEMORY;
        }
        *num = int32_t(texts.size());
        *values = array;
        return com::S_OK;
    }
    com::HRESULT get1Value(int32_t index, com::BSTR* value) override {
        if (!value) return com::E_POINTER;
        *value = nullptr;
        if (index < 0) return com::E_FAIL;
        std::string text;
        const com::HRESULT hr = read<YpMFString>([&text, index](YpMFString& f) {
            // The length is known only inside the call, so an index past the end is refused here
            // and becomes E_FAIL through read.
            if (index >= f.getCount()) return false;
            text = f.getValues()[index].getString();
            return true;
        });
        if (hr != com::S_OK) return hr;
        *value = com::bstrFromUtf8(text);
        return *value ? com::S_OK : com::E_OUTOFMEMORY;
    }
    com::HRESULT free(com::BSTR** values) override {
        if (!values) return com::E_FAIL;
        // Releases the array and not the strings in it. A caller has to free or save each BSTR
        // first, as the pointers to them are lost with the array.
        com::coTaskMemFree(*values);
        *values = nullptr;
        return com::S_OK;
    }
};

// A new eventIn (in) or eventOut object for a field of the player's type
// code with one reference; null for types that have no object here.
com::IUnknown* vrmlExMakeField(bool in, int type, YpSceneManager* scene, YpNode* node, int index,
                               CVrmlExBrowser* owner) {
    // Two views of the same new object: `made` for attaching it to the server, `face` as the
    // interface pointer that the caller gets.
    com::Object* made = nullptr;
    com::IUnknown* face = nullptr;
    // Takes any field class, which lets one lambda serve every case. With no memory the object is
    // null, and both pointers stay null.
    auto make = [&](auto* object) {
        made = object;
        face = object ? object->identity() : nullptr;
    };
// Brings its own break, so the cases below need neither a break nor a semicolon.
#define VRMLEX_MAKE(Type)                                                   \
    if (in)                                                                 \
        make(new (std::nothrow) CVrmlExEventIn##Type(scene, node, index));  \
    else                                                                    \
        make(new (std::nothrow) CVrmlExEventOut##Type(scene, node, index)); \
    break;
    switch (type) {
        case kYpSFBool: VRMLEX_MAKE(SFBool)
        case kYpSFColor: VRMLEX_MAKE(SFColor)
        case kYpSFFloat: VRMLEX_MAKE(SFFloat)
        case kYpSFImage: VRMLEX_MAKE(SFImage)
        case kYpSFInt32: VRMLEX_MAKE(SFInt32)
        case kYpSFRotation: VRMLEX_MAKE(SFRotation)
        case kYpSFString: VRMLEX_MAKE(SFString)
        case kYpSFTime: VRMLEX_MAKE(SFTime)
        case kYpSFVec2f: VRMLEX_MAKE(SFVec2f)
        case kYpSFVec3f: VRMLEX_MAKE(SFVec3f)
        case kYpMFColor: VRMLEX_MAKE(MFColor)
        case kYpMFFloat: VRMLEX_MAKE(MFFloat)
        case kYpMFInt32: VRMLEX_MAKE(MFInt32)
        case kYpMFRotation: VRMLEX_MAKE(MFRotation)
        case kYpMFVec2f: VRMLEX_MAKE(MFVec2f)
        case kYpMFVec3f: VRMLEX_MAKE(MFVec3f)
        case kYpMFString: VRMLEX_MAKE(MFString)
        default: break;
    }
#undef VRMLEX_MAKE
// Node-valued fields have a macro and a switch of their own because their eventOut classes also
// need the browser whose node objects they hand out.
#define VRMLEX_MAKE_NODES(Type)                                                    \
    if (in)                                                                        \
        make(new (std::nothrow) CVrmlExEventIn##Type(scene, node, index));         \
    else                                                                           \
        make(new (std::nothrow) CVrmlExEventOut##Type(scene, node, index, owner)); \
    break;
    // The type codes of this switch are not in the first one, so a given type makes at most one
    // object.
    switch (type) {
        case kYpSFNode: VRMLEX_MAKE_NODES(SFNode)
        case kYpMFNode: VRMLEX_MAKE_NODES(MFNode)
        default: break;
    }
#undef VRMLEX_MAKE_NODES
    // Means either a type without a class here or no memory; findField answers E_FAIL for both.
    if (!made) return nullptr;
    made->attachServer(&vrmlExServer());
    // The caller's one reference, as the object is new and has none yet.
    face->AddRef();
    return face;
}

com::HRESULT CVrmlExNode::findField(com::BSTR name, bool in, com::IUnknown** out) {
    if (!out) return com::E_POINTER;
    *out = nullptr;
    YpSceneManager* scene = browser_->scene();
    // Leaves *out null. An object without a player node has no fields to find, and a browser
    // without a scene has no thread to look them up on.
    if (!scene || !node_ || !name) return com::E_FAIL;
    const std::string text = com::w2a(name);
    int index = -1, type = -1, kind = -1;
    YpNode* node = node_;
    const bool ran = vrmlExSceneCall(scene, [&] {
        // Asks for one direction: with `in` true the flags are true, false and find eventIns,
        // otherwise false, true for eventOuts.
        const uint16_t i = node->getNodeType()->findField(text.c_str(), false, in, !in);
        YpNodeFields* block = node->getFieldBlock();
        // The index is also checked against the node's own field block, because the later reads
        // and stores use it there and not in the node type.
        if (i == YpFieldDecl::kNone || !block || i >= block->getNumFields()) return;
        index = i;
        type = block->getFieldType(i);
        kind = block->getKind(i);
    });
    if (!ran) return com::E_FAIL;
    // index is still -1 when the lookup found nothing. A plain field is turned away, and so is an
    // event of the opposite direction; what is left can be used in the direction asked for.
    if (index < 0 || kind == kYpKindField || kind == (in ? kYpKindEventOut : kYpKindEventIn)) {
        if (YpLog::theLog) {
            if (in)
                YpLog::theLog->info(0x40000655, "EventIn %s could not be found.", text.c_str());
            else
                YpLog::theLog->info(0x40000656, "EventOut %s could not be found.", text.c_str());
        }
        // A name that is not found is no error to the caller: the result is S_OK with a null *out,
        // so the pointer has to be tested and not just the result code. E_FAIL is kept for calls
        // that could not be carried out.
        return com::S_OK;
    }
    *out = vrmlExMakeField(in, type, scene, node_, index, browser_);
    return *out ? com::S_OK : com::E_FAIL;
}

// Classes that are registered but not made here.
com::Object* vrmlExNotBuilt(com::IUnknown*, com::HRESULT* hr) {
    *hr = com::E_NOTIMPL;
    // The null object together with E_NOTIMPL tells the class object that nothing was made.
    return nullptr;
}

// The plain classes of the class objects: untyped, they carry no value.
template <class Iface, const com::Guid& Iid>
class VrmlExPlain : public com::Object, public Iface {
public:
    COM_DECLARE_UNKNOWN
    com::HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override {
        if (out && iid == Iid) return com::getInterface(static_cast<Iface*>(this), out);
        return com::Object::NonDelegatingQueryInterface(iid, out);
    }

protected:
    // Protected here, as these objects are made by the class objects alone and vrmlExMakeField
    // does not ask for their address.
    com::IUnknown* identity() override { return static_cast<Iface*>(this); }
};

class CVrmlExEventIn : public VrmlExPlain<IVrmlExEventIn, IID_IVrmlExEventIn> {
public:
    com::HRESULT getType(VrmlExFieldTypes* type) override {
        // A null pointer is passed over and still answers S_OK, whereas the typed field objects
        // answer E_POINTER for it.
        if (type) *type = UnknownType;
        return com::S_OK;
    }
};

class CVrmlExEventOut : public VrmlExPlain<IVrmlExEventOut, IID_IVrmlExEventOut> {
public:
    com::HRESULT getType(VrmlExFieldTypes* type) override {
        if (type) *type = UnknownType;
        return com::S_OK;
    }
    // There is no field behind this object that could send an event, so an observer is turned down
    // and no reference on it is taken.
    com::HRESULT advise(IVrmlExEventOutObserver*, void*) override { return com::E_FAIL; }
};

class CVrmlExEventOutMField : public VrmlExPlain<IVrmlExEventOutMField, IID_IVrmlExEventOutMField> {
public:
    com::HRESULT getType(VrmlExFieldTypes* type) override {
        if (type) *type = UnknownType;
        return com::S_OK;
    }
    com::HRESULT advise(IVrmlExEventOutObserver*, void*) override { return com::E_FAIL; }
    com::HRESULT getSize(int32_t* size) override {
        // Writes -1 as well as failing, so a caller that ignores the result does not take the size
        // for that of an empty list.
        if (size) *size = -1;
        return com::E_FAIL;
    }
};

class CVrmlExEventOutObserver
    : public VrmlExPlain<IVrmlExEventOutObserver, IID_IVrmlExEventOutObserver> {
public:
    com::HRESULT Callback(IVrmlExEventOut*, double, void*) override { return com::S_OK; }
};

template <class C>
com::Object* vrmlExPlainObject(com::IUnknown*, com::HRESULT* hr) {
    // *hr is changed only when memory runs out. The new object has no reference yet; counting it
    // is left to whoever asked for it.
    auto* made = new (std::nothrow) C;
    if (!made) *hr = com::E_OUTOFMEMORY;
    return made;
}

// A field object made by its class object: no scene, every call fails.
template <class C>
com::Object* vrmlExEmptyField(com::IUnknown*, com::HRESULT* hr) {
    // The null scene and node make every scene call of the object fail, and -1 stands for no
    // field.
    auto* made = new (std::nothrow) C(nullptr, nullptr, -1);
    if (!made) *hr = com::E_OUTOFMEMORY;
    return made;
}

using VrmlExCreator = com::Object* (*)(com::IUnknown*, com::HRESULT*);

// The creator of the class whose id ends in `id`.
VrmlExCreator vrmlExCreatorFor(uint8_t id) {
// One use gives two case labels, each with its own return. The ids are those of the classes, one
// above the matching interface id: 0xB6 is the interface of the SFBool eventIn and 0xB7 its class.
#define VRMLEX_EMPTY(InId, OutId, Type)                        \
    case InId: return &vrmlExEmptyField<CVrmlExEventIn##Type>; \
    case OutId: return &vrmlExEmptyField<CVrmlExEventOut##Type>;
    // The cases and kVrmlExClasses must be kept in step. Of the table's ids 0xA2, the VrmlExNode
    // class, is the one that reaches the default: a node object needs a browser and cannot be made
    // alone.
    switch (id) {
        case 0xA0: return &CVrmlExBrowser::create;
        case 0xA5: return &vrmlExPlainObject<CVrmlExEventIn>;
        case 0xCD: return &vrmlExPlainObject<CVrmlExEventOut>;
        case 0xCF: return &vrmlExPlainObject<CVrmlExEventOutObserver>;
        case 0xD1:
            // Nothing falls through from here into the macro lines; they start with case labels of
            // their own.
            return &vrmlExPlainObject<CVrmlExEventOutMField>;
            VRMLEX_EMPTY(0xA7, 0xD3, MFColor)
            VRMLEX_EMPTY(0xA9, 0xD5, MFFloat)
            VRMLEX_EMPTY(0xAB, 0xD7, MFInt32)
            VRMLEX_EMPTY(0xAF, 0xDB, MFRotation)
            VRMLEX_EMPTY(0xB3, 0xDF, MFVec2f)
            VRMLEX_EMPTY(0xB5, 0xE1, MFVec3f)
            VRMLEX_EMPTY(0xB7, 0xE3, SFBool)
            VRMLEX_EMPTY(0xB9, 0xE5, SFColor)
            VRMLEX_EMPTY(0xBB, 0xE7, SFFloat)
            VRMLEX_EMPTY(0xBD, 0xE9, SFImage)
            VRMLEX_EMPTY(0xBF, 0xEB, SFInt32)
            VRMLEX_EMPTY(0xC3, 0xEF, SFRotation)
            VRMLEX_EMPTY(0xC5, 0xF1, SFString)
            VRMLEX_EMPTY(0xC7, 0xF3, SFTime)
            VRMLEX_EMPTY(0xAD, 0xD9, MFNode)
            VRMLEX_EMPTY(0xB1, 0xDD, MFString)
            VRMLEX_EMPTY(0xC1, 0xED, SFNode)
            VRMLEX_EMPTY(0xC9, 0xF5, SFVec2f)
            VRMLEX_EMPTY(0xCB, 0xF7, SFVec3f)
        default: return &vrmlExNotBuilt;
    }
#undef VRMLEX_EMPTY
}

// The 44 classes in registration order with the last byte of their class id.
struct VrmlExClass {
    // The stem from which both the display name and the ProgID are put together.
    const char* name;
    uint8_t id;
};
// A new class needs an entry here and a case in vrmlExCreatorFor; an entry without a case is
// registered but answers E_NOTIMPL.
constexpr VrmlExClass kVrmlExClasses[] = {
    {"VrmlExBrowser", 0xA0},          {"VrmlExNode", 0xA2},
    {"VrmlExEventIn", 0xA5},          {"VrmlExEventInMFColor", 0xA7},
    {"VrmlExEventInMFFloat", 0xA9},   {"VrmlExEventInMFInt32", 0xAB},
    {"VrmlExEventInMFNode", 0xAD},    {"VrmlExEventInMFRotation", 0xAF},
    {"VrmlExEventInMFString", 0xB1},  {"VrmlExEventInMFVec2f", 0xB3},
    {"VrmlExEventInMFVec3f", 0xB5},   {"VrmlExEventInSFBool", 0xB7},
    {"VrmlExEventInSFColor", 0xB9},   {"VrmlExEventInSFFloat", 0xBB},
    {"VrmlExEventInSFImage", 0xBD},   {"VrmlExEventInSFInt32", 0xBF},
    {"VrmlExEventInSFNode", 0xC1},    {"VrmlExEventInSFRotation", 0xC3},
    {"VrmlExEventInSFString", 0xC5},  {"VrmlExEventInSFTime", 0xC7},
    {"VrmlExEventInSFVec2f", 0xC9},   {"VrmlExEventInSFVec3f", 0xCB},
    {"VrmlExEventOut", 0xCD},         {"VrmlExEventOutObserver", 0xCF},
    {"VrmlExEventOutMField", 0xD1},   {"VrmlExEventOutMFColor", 0xD3},
    {"VrmlExEventOutMFFloat", 0xD5},  {"VrmlExEventOutMFInt32", 0xD7},
    {"VrmlExEventOutMFNode", 0xD9},   {"VrmlExEventOutMFRotation", 0xDB},
    {"VrmlExEventOutMFString", 0xDD}, {"VrmlExEventOutMFVec2f", 0xDF},
    {"VrmlExEventOutMFVec3f", 0xE1},  {"VrmlExEventOutSFBool", 0xE3},
    {"VrmlExEventOutSFColor", 0xE5},  {"VrmlExEventOutSFFloat", 0xE7},
    {"VrmlExEventOutSFImage", 0xE9},  {"VrmlExEventOutSFInt32", 0xEB},
    {"VrmlExEventOutSFNode", 0xED},   {"VrmlExEventOutSFRotation", 0xEF},
    {"VrmlExEventOutSFString", 0xF1}, {"VrmlExEventOutSFTime", 0xF3},
    {"VrmlExEventOutSFVec2f", 0xF5},  {"VrmlExEventOutSFVec3f", 0xF7},
};
constexpr size_t kVrmlExClassCount = sizeof(kVrmlExClasses) / sizeof(kVrmlExClasses[0]);

// Names, ids and ProgIDs built once from the table.
struct VrmlExRegistration {
    std::string names[kVrmlExClassCount];
    std::string progIds[kVrmlExClassCount];
    com::Guid ids[kVrmlExClassCount];
    // These entries point into the three arrays above, so the struct has to stay where it was
    // built: a copy would still point to the strings of the first one.
    com::FactoryTemplate templates[kVrmlExClassCount];
    VrmlExRegistration() {
        for (size_t i = 0; i < kVrmlExClassCount; ++i) {
            const VrmlExClass& c = kVrmlExClasses[i];
            names[i] = std::string(c.name) + " Class";
            // For the first entry this gives "VrmlExBrowser.VrmlExBrowser.1", beside the name
            // "VrmlExBrowser Class".
            progIds[i] = std::string(c.name) + "." + c.name + ".1";
            ids[i] = vrmlExGuid(c.id);
            // Filled after the strings of the same index are complete, because c_str would no
            // longer hold once a string is changed. The ids are stored in an array for the same
            // reason: the entry wants an address that lasts.
            templates[i] = {names[i].c_str(), &ids[i], vrmlExCreatorFor(c.id), progIds[i].c_str(),
                            "Apartment"};
        }
    }
};

const com::TypeLibrary kVrmlExLibrary{&LIBID_PLAYERCOMLib, "1.0", "playercom 1.0 Type Library"};

struct VrmlExModule {
    // Must be declared before the server. Members are built in the order of declaration, and the
    // server's constructor is given the finished template table.
    VrmlExRegistration registration;
    com::Server server{registration.templates, kVrmlExClassCount};
    VrmlExModule() { server.setTypeLibrary(&kVrmlExLibrary); }
};

com::Server& vrmlExServer() {
    // Built on the first call and once only, even when several threads arrive together. This way
    // the table is ready whichever export or entry point is used first.
    static VrmlExModule module;
    return module.server;
}

}  // namespace

extern "C" {

COM_SERVER_MODULE_ENTRY_POINTS(vrmlExServer())

__attribute__((visibility("default"))) IVrmlExBrowser* CreateVrmlExBrowser(YpSceneManager* scene) {
    // A null scene is not refused here; it gives a browser whose calls fail, like one from the
    // class object.
    auto* browser = new (std::nothrow) CVrmlExBrowser(scene);
    if (!browser) return nullptr;
    browser->attachServer(&vrmlExServer());
    // A new object has no references, so this one is the caller's, who ends the browser's life
    // with Release.
    browser->AddRef();
    return browser;
}

__attribute__((visibility("default"))) void YPComFireThread(IVrmlExEventOutObserver* observer,
                                                            IVrmlExEventOut* eventOut,
                                                            void* userData) {
    // The observer's result is dropped. The eventOut is passed on without a reference of its own,
    // so whoever calls this must hold one until the Callback returns, as the callback made in
    // advise does.
    if (observer) observer->Callback(eventOut, 0.0, userData);
}
}
