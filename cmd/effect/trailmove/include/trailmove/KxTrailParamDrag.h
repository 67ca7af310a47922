#pragma once
// One drag of a trail page's position slider (0 to 1000). Each step moves
// the rehearsal parameter through a KxSetEffectParamCmd; the steps of one
// drag run in one command chain, so that the drag undoes as one step. The
// chain closes at the end of the scroll, and also when the page loses
// focus, is hidden or goes away: a drag cut short leaves no chain open.

class KxMetaMgr;
class KxTrailEffectFrame;

class KxTrailParamDrag {
public:
    // The scroll code that ends a drag.
    static constexpr int kEndScroll = 8;

    // `orientation` is handed to the command: 0 for a move, 1 for a drive.
    explicit KxTrailParamDrag(int orientation) : orientationFlag(orientation) {}
    ~KxTrailParamDrag() { close(); }
    KxTrailParamDrag(const KxTrailParamDrag&) = delete;
    KxTrailParamDrag& operator=(const KxTrailParamDrag&) = delete;

    // A scroll of the slider to `position`; true when a command ran.
    bool scroll(KxMetaMgr* meta, KxTrailEffectFrame* effect, int code, int position);
    // Ends the open chain, if any.
    void close();
    bool isOpen() const { return chainMeta != nullptr; }

private:
    int orientationFlag;
    // The document whose chain is open; null while none is.
    KxMetaMgr* chainMeta = nullptr;
};
