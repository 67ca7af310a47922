/*
 * Keeps a block of memory aside and gives it up when an allocation fails, so the user can still
 * save. install() registers newHandler, which spends the block on the first failure and later
 * passes on to the handler found before it, or throws.
 */
#include <app/KxMemoryReserve.h>
#include <platformui/Services.h>

#include <cstdlib>
#include <new>

namespace {
std::new_handler kxPreviousNewHandler = nullptr;

void kxMemoryBox(const char* text, const char* caption, unsigned icon) {
    plat::ui::MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.style = plat::ui::mb::Ok | icon;
    plat::ui::messageBox(request);
}
}  // namespace

KxMemoryReserve& KxMemoryReserve::instance() {
    static KxMemoryReserve reserve;
    // Runs once, so a spent block is not retaken by later calls to instance().
    static const bool held = reserve.hold();
    (void)held;
    return reserve;
}

void KxMemoryReserve::install() {
    instance();
    std::new_handler previous = std::set_new_handler(&KxMemoryReserve::newHandler);
    // A second install must not record this handler as its own predecessor, or newHandler would
    // call itself without end.
    if (previous != &KxMemoryReserve::newHandler) kxPreviousNewHandler = previous;
}

void KxMemoryReserve::newHandler() {
    // Returning from a new-handler makes operator new try again, now with the block freed.
    if (instance().spend()) return;
    kxMemoryBox("Unable to allocate needed memory.", "Out Of Memory", plat::ui::mb::IconError);
    if (kxPreviousNewHandler) {
        kxPreviousNewHandler();
        return;
    }
    throw std::bad_alloc();
}

bool KxMemoryReserve::hold() noexcept {
    // malloc, not new: a failed retake must not run the new-handler.
    if (!block) block = std::malloc(kSize);
    return block != nullptr;
}

bool KxMemoryReserve::spend() {
    if (!block) return false;
    // Freed before the message box, which may need memory itself.
    release();
    kxMemoryBox("Reserve memory is being used, please save your work.", "Low Memory",
                plat::ui::mb::IconExclamation);
    return true;
}

void KxMemoryReserve::release() noexcept {
    std::free(block);
    block = nullptr;
}
