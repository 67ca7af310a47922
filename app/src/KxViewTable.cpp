/*
 * Maps view ids to functions that make their windows. A missing maker, or one that returns null,
 * yields a placeholder, so makeView hands back a window either way.
 */
#include <app/KxViewTable.h>
#include <platformui/Controls.h>

#include <map>

namespace {
std::map<int, KxViewTable::Maker>& kxViewMakers() {
    // Built on the first call, so views can register during static initialization.
    static std::map<int, KxViewTable::Maker> makers;
    return makers;
}
}  // namespace

void KxViewTable::registerView(int viewId, Maker maker) {
    if (maker)
        kxViewMakers()[viewId] = std::move(maker);
    else
        kxViewMakers().erase(viewId);
}

bool KxViewTable::hasView(int viewId) { return kxViewMakers().count(viewId) != 0; }

std::unique_ptr<plat::ui::Window> KxViewTable::makeView(int viewId, KxDoc& doc, int paneId) {
    auto it = kxViewMakers().find(viewId);
    std::unique_ptr<plat::ui::Window> view;
    if (it != kxViewMakers().end()) view = it->second(doc, paneId);
    if (!view) view = std::make_unique<plat::ui::Placeholder>(paneId);
    return view;
}
