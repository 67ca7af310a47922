#pragma once
// A 128 KB block held back so that, when an allocation fails, the program
// can give it up, warn the user and still have room to save the work. The
// block is taken back at idle time, never from inside a delete: a failed
// retake there would show a box in the middle of freeing memory.

#include <cstddef>

class KxMemoryReserve {
public:
    static constexpr std::size_t kSize = 0x20000;

    KxMemoryReserve() = default;
    ~KxMemoryReserve() { release(); }
    KxMemoryReserve(const KxMemoryReserve&) = delete;
    KxMemoryReserve& operator=(const KxMemoryReserve&) = delete;

    // The program's reserve, held from the first call.
    static KxMemoryReserve& instance();
    // Installs the program's new-handler over the one before it.
    static void install();
    // The new-handler: spends the reserve with a warning (the allocation is
    // retried); without one, an error box, then the previous handler or
    // std::bad_alloc.
    static void newHandler();

    // Takes the block when none is held; true when one is held afterwards.
    bool hold() noexcept;
    bool isHeld() const { return block != nullptr; }
    // Frees the block and warns once; false when none was held.
    bool spend();
    // Idle-time retake after the reserve was spent.
    void onIdle() noexcept { hold(); }
    void release() noexcept;

private:
    void* block = nullptr;
};
