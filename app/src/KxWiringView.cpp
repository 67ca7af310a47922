/*
 * Shows the wiring graph in a scrolling view and keeps it in step with the document. Manager
 * callbacks create, move or drop the row and sequence widgets and mark the graph as changed; the
 * end of a command then triggers one layout and repaint. The view has a drawn surface and two
 * scroll bars as children, and the surface passes painting, mouse and keys back to it. A mouse
 * press first runs a selection command and only then, if that change can be continued, starts a
 * gesture in the graph. Widgets use graph coordinates, pointer events use window coordinates, and
 * toGraph links the two.
 */
#include <app/KxDoc.h>
#include <app/KxMainFrame.h>
#include <app/KxTarnelViewer.h>
#include <app/KxTooltip.h>
#include <app/KxViewTable.h>
#include <app/KxWiringView.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGCommands.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <linkgraph/KxLGTapId.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platformui/Backend.h>
#include <platformui/Cursor.h>
#include <platformui/Menu.h>
#include <platformui/Services.h>
#include <selection/KxSetSelectionCmd.h>
#include <selection/KxShowAssetCommand.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

using plat::ui::MouseAction;
using plat::ui::Point;
using plat::ui::Rect;
using plat::ui::Size;

namespace {
// Cap for the right and bottom edges of repaint boxes. scrollToElement also uses it as a right
// edge that is sure to exceed kWiringWideBox.
constexpr int kWiringLimit = 32767;
// A row whose right edge lies beyond this has no useful middle, so scrollToElement aims at its
// left edge instead.
constexpr int kWiringWideBox = 8191;
// The distance must be below 5, so a divider at 200 is caught from 196 to 204.
constexpr int kWiringEdgeSlop = 5;
constexpr int kWiringInset = 10;
// Last timer id that press tries before it goes on without a timer.
constexpr int kWiringMaxTimerId = 64;

// Gives null for a null element and for data that is missing or not a widget, so callers can pass
// unchecked pointers and test only the result.
KxLGWidget* wiringWidget(const KxSelectableElement* element, const char* key) {
    return element != nullptr ? dynamic_cast<KxLGWidget*>(element->getGenericData(QbString(key)))
                              : nullptr;
}

// A type name that is not known gives a bad type and counts as no match.
bool wiringIsType(const KxElement* element, const char* typeName) {
    const KxElementType type = KxElementType::fromName(QbString(typeName));
    return element != nullptr && !type.isBad() && element->isOfType(type);
}

std::string wiringText(const char* module, unsigned int id) {
    QbString text;
    KxResourceMgr::loadString(QbString(module), id, text);
    return kxUtf8(text);
}

int wiringMiddle(int a, int b) { return (a + b) / 2; }

// Toward zero, as the auto-scroll steps are counted.
int wiringScrollSteps(int at, int extent) {
    // For an extent of 100, positions 100 to 103 give 0, 104 gives 1 and 109 gives 2. On the other
    // side -3 gives 0 and -4 gives -1, so the pointer must leave the area by a few units before
    // scrolling starts.
    if (at > extent) return (at - extent + 1) / 5;
    if (at < 0) return (at - 1) / 5;
    return 0;
}
}  // namespace

namespace {
// Draws the graph's document coordinates into the window: every point
// moved by the scroll position.
class KxWiringShiftedCanvas : public plat::ui::Canvas {
public:
    // Keeps a reference to the target, so it must not outlive it; onPaint makes one for a single
    // pass.
    KxWiringShiftedCanvas(plat::ui::Canvas& target, Point scroll) : to(target), by(scroll) {}
    int dpiY() const override { return to.dpiY(); }
    // Each position passed on goes through at or rect, while sizes, fonts and resolution pass
    // unchanged. A new drawing method has to keep to this or its output will not scroll with the
    // rest.
    void fillRect(Rect r, plat::ui::Colour c) override { to.fillRect(rect(r), c); }
    void rectangle(Rect r, const plat::ui::Pen& p, const plat::ui::Brush& b) override {
        to.rectangle(rect(r), p, b);
    }
    void line(Point a, Point b, const plat::ui::Pen& p) override { to.line(at(a), at(b), p); }
    void bevel(Rect r, plat::ui::Colour a, plat::ui::Colour b) override { to.bevel(rect(r), a, b); }
    void buttonFace(Rect r, bool pushed) override { to.buttonFace(rect(r), pushed); }
    plat::ui::FontId font(const plat::ui::FontDesc& d) override { return to.font(d); }
    Size textExtent(plat::ui::FontId f, std::string_view t) override { return to.textExtent(f, t); }
    void text(plat::ui::FontId f, Point p, std::string_view t, plat::ui::Colour c,
              plat::ui::TextAnchor a) override {
        to.text(f, at(p), t, c, a);
    }
    void textBox(plat::ui::FontId f, Rect r, std::string_view t, plat::ui::Colour c,
                 unsigned flags) override {
        to.textBox(f, rect(r), t, c, flags);
    }
    void maskedImage(const plat::ui::Image& i, const plat::ui::Image& m, Point p) override {
        to.maskedImage(i, m, at(p));
    }
    void keyedImage(const plat::ui::Image& i, Point p, plat::ui::Colour k) override {
        to.keyedImage(i, at(p), k);
    }
    void clip(std::optional<Rect> r) override {
        // No rectangle must stay no rectangle, since an empty optional has nothing to move.
        to.clip(r ? std::optional<Rect>(rect(*r)) : std::nullopt);
    }
    bool rectVisible(Rect r) const override { return to.rectVisible(rect(r)); }
    void toggleFeedback(const plat::ui::Feedback& f) override {
        to.toggleFeedback({f.kind, at(f.a), at(f.b)});
    }

private:
    // Scrolled by (30, 50), the graph point (100, 80) is drawn at (70, 30). toGraph in the view is
    // the inverse.
    Point at(Point p) const { return {p.x - by.x, p.y - by.y}; }
    Rect rect(Rect r) const {
        return {r.left - by.x, r.top - by.y, r.right - by.x, r.bottom - by.y};
    }

    plat::ui::Canvas& to;
    Point by;
};
}  // namespace

// The drawn client area: paints the graph and hands the pointer and keys
// to the view.
class KxWiringView::Surface : public plat::ui::CanvasWindow {
public:
    explicit Surface(KxWiringView& owner) : view(owner) {
        // Both handlers capture this and use the view by reference, which holds because the
        // surface is a child of that view.
        setPaintHandler([this](plat::ui::Canvas& canvas) { view.userPaint(canvas); });
        setMouseHandler([this](const plat::ui::MouseEvent& e) { return view.userMouse(e); });
    }

protected:
    bool onKey(const plat::ui::KeyEvent& event) override { return view.userKey(event); }
    void onContextMenu(Point screen) override { view.userContextMenu(screen); }

private:
    KxWiringView& view;
};

KxWiringView::KxWiringView(KxMetaMgr* metaMgr, plat::ui::ControlId id, std::function<bool()> busy)
    : ScrollView(id), meta(metaMgr), isBusy(std::move(busy)) {
    // Each child's raw pointer is taken before the move gives the child away. These members are
    // borrowed and must not be deleted here.
    auto drawn = std::make_unique<Surface>(*this);
    surface = drawn.get();
    addChild(std::move(drawn));
    auto horizontal = std::make_unique<plat::ui::ScrollBar>(0, false);
    hBar = horizontal.get();
    addChild(std::move(horizontal));
    auto vertical = std::make_unique<plat::ui::ScrollBar>(0, true);
    vBar = vertical.get();
    addChild(std::move(vertical));
    hBar->show(false);
    vBar->show(false);
    auto shownTip = std::make_unique<KxTooltip>(*this);
    tip = shownTip.get();
    // The tip asks for the pointer position when it needs it, so it gets the latest one and not
    // the one from when it was set up.
    tip->setPointerSource([this] { return lastPointer; });
    addChild(std::move(shownTip));
    // Must come before the effects are adopted below, since it fills in effectMgr and assetMgr,
    // which that step reads.
    subscribe();
    graph = std::make_unique<KxLGTopLevel>(meta, this);
    // A document opened before its window: its effects get their widgets now.
    if (effectMgr != nullptr) {
        auto* effects = static_cast<KxEffectMgr*>(effectMgr);
        // An effect in both lists is adopted twice. That does not double its widgets or its change
        // callback, because adoptEffect looks for existing widgets and removes the callback before
        // adding it.
        for (KxEffect* effect : effects->getSequenceList()) adoptEffect(effect, false);
        for (const auto& [number, effect] : effects->getAllEffects()) adoptEffect(effect, false);
    }
}

KxWiringView::~KxWiringView() {
    // Callbacks go first, so that no notification can reach the view once its graph is gone.
    unsubscribe();
    graph.reset();
}

void KxWiringView::registerView() {
    KxViewTable::registerView(kxWiringViewId,
                              [](KxDoc& doc, int paneId) { return makeFor(doc, paneId); });
}

std::unique_ptr<plat::ui::Window> KxWiringView::makeFor(KxDoc& doc, int paneId) {
    KxDoc* document = &doc;
    // The busy test keeps a plain pointer to the document, so the document has to outlive the
    // view.
    auto view = std::make_unique<KxWiringView>(doc.getMetaMgr(), paneId,
                                               [document] { return document->isLoading(); });
    view->onInitialUpdate();
    return view;
}

// ---- notifications ---------------------------------------------------------

void KxWiringView::forEachSubscription(void (*each)(QbCallbackObj* sender, const QbCallbackID& id,
                                                    QbCallbackObj::Function f, void* self)) {
    struct Subscription {
        QbCallbackObj* sender;
        const QbCallbackID& id;
        QbCallbackObj::Function function;
    };
    // One table serves both adding and removing, so the two cannot drift apart. A subscription
    // made outside it needs its own removal, as the per-effect callbacks in unsubscribe show.
    // relay turns a member function into the plain function that the callback lists take.
    const Subscription all[] = {
        {cmdMgr, KxCmdMgr::CMD_COMPLETED_CB, &relay<&KxWiringView::commandCompleted>},
        {selectionMgr, KxSelectionMgr::SELECTION_CHANGED_CB,
         &relay<&KxWiringView::selectionChanged>},
        {effectMgr, KxEffectMgr::EFFECT_ADDED_CB, &relay<&KxWiringView::effectAdded>},
        {effectMgr, KxEffectMgr::EFFECT_DELETED_CB, &relay<&KxWiringView::effectDeleted>},
        {effectMgr, KxEffectMgr::ASSET_CHANGED_CB, &relay<&KxWiringView::effectAssetChanged>},
        {effectMgr, KxEffectMgr::WIRE_ADDED_CB, &relay<&KxWiringView::wireAdded>},
        {effectMgr, KxEffectMgr::WIRE_DELETED_CB, &relay<&KxWiringView::wireDeleted>},
        {assetMgr, KxAssetMgr::ASSET_ADDED_CB, &relay<&KxWiringView::assetAdded>},
        {assetMgr, KxAssetMgr::ASSET_DELETED_CB, &relay<&KxWiringView::assetDeleted>}};
    for (const Subscription& s : all)
        if (s.sender != nullptr) each(s.sender, s.id, s.function, this);
}

// A manager that is absent or of another class leaves its pointer null, and forEachSubscription
// then skips its rows. The other methods have to allow for null managers too.
void KxWiringView::subscribe() {
    if (meta == nullptr) return;
    cmdMgr = dynamic_cast<KxCmdMgr*>(meta->getCmdMgr());
    selectionMgr = dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr());
    effectMgr = dynamic_cast<KxEffectMgr*>(meta->getEffectMgr());
    assetMgr = dynamic_cast<KxAssetMgr*>(meta->getAssetMgr());
    forEachSubscription([](QbCallbackObj* sender, const QbCallbackID& id, QbCallbackObj::Function f,
                           void* self) { sender->addCallback(id, f, self); });
}

void KxWiringView::unsubscribe() {
    forEachSubscription([](QbCallbackObj* sender, const QbCallbackID& id, QbCallbackObj::Function f,
                           void* self) { sender->removeCallback(id, f, self); });
    // These callbacks sit on the effects and not on a manager, so the table does not cover them.
    // Effects deleted earlier had theirs removed in effectDeleted.
    if (effectMgr != nullptr)
        for (const auto& [number, effect] : static_cast<KxEffectMgr*>(effectMgr)->getAllEffects())
            if (effect != nullptr)
                effect->removeCallback(KxSelectableElement::ELEMENT_CHANGED_CB,
                                       &relay<&KxWiringView::elementChanged>, this);
    // With the pointers cleared, a second call finds no sender and does nothing.
    cmdMgr = selectionMgr = effectMgr = assetMgr = nullptr;
}

KxSelectionMgr* KxWiringView::selection() const {
    return static_cast<KxSelectionMgr*>(selectionMgr);
}

KxSelectableElement* KxWiringView::firstSelected() const {
    KxSelectionMgr* s = selection();
    return s != nullptr && s->numSelectedElems() > 0 ? s->getSelectedElement(0) : nullptr;
}

// Notifications during a command only mark the graph as changed; the layout is done here, once,
// however many there were. A command that left the graph unchanged costs no layout, because
// updateLayout needs both flags.
void KxWiringView::commandCompleted(void* callData) {
    layoutRequested = true;
    updateLayout(true);
    // 2: a redo, which brings no new command of its own.
    if (callData != nullptr && *static_cast<int32_t*>(callData) == 2)
        scrollToElement(firstSelected());
    // problemReported is set with the first message, so a lasting inconsistency is not reported
    // again after each command.
    if (!problemReported) checkEffectLists();
}

void KxWiringView::selectionChanged(void* callData) {
    if (const auto* change = static_cast<const KxSelectionChange*>(callData)) {
        for (KxSelectableElement* e : change->added) invalidateElement(e);
        for (KxSelectableElement* e : change->removed) invalidateElement(e);
        // When the first element changes, the old and the new first one may both stay selected and
        // so be in neither list. They are repainted here. If nothing is selected now, the null
        // from firstSelected repaints the whole surface.
        if (change->previousFirst != nullptr) {
            invalidateElement(change->previousFirst);
            invalidateElement(firstSelected());
        }
    }
    // Has no effect while a mouse press or right press runs its selection command, since those
    // switch scrollToSelection off.
    scrollToElement(firstSelected());
}

KxLGRowList* KxWiringView::rootRowList() {
    auto* assets = static_cast<KxAssetMgr*>(assetMgr);
    KxTopGroupAsset* top = assets != nullptr ? assets->getTopLevelGroup() : nullptr;
    if (top == nullptr) return nullptr;
    // An existing list is reused; a new one is made only when the top group has none.
    auto* rows = dynamic_cast<KxLGRowList*>(top->getGenericData(QbString("RowList")));
    return rows != nullptr ? rows : new KxLGRowList(top);
}

// Makes the sequence widget if the effect has none, and enters the effect in the graph in either
// case. isNew marks a widget only if it already existed.
void KxWiringView::adoptSequence(KxEffect* effect, bool isNew) {
    if (KxLGSequence* sequence = KxLGTopLevel::getSequence(effect)) {
        if (isNew) sequence->setElementIsNew();
    } else {
        new KxLGSequence(effect);
    }
    graph->addSequenceEffect(effect);
}

void KxWiringView::adoptEffect(KxEffect* effect, bool isNew) {
    if (effect == nullptr) return;
    // Initiators get a sequence and no row. Logic elements get both a row and a sequence, and the
    // remaining effects get just a row.
    if (effect->isInitiator() != 0) {
        adoptSequence(effect, isNew);
    } else {
        KxLGRowList* root = rootRowList();
        // Whether the row joins the root list depends on isNew. A new effect is added at the end
        // even if it already names an asset, while a known one is added only if it has neither a
        // parent list nor an asset.
        auto* row = dynamic_cast<KxLGEffectRow*>(wiringWidget(effect, "Row"));
        if (row == nullptr)
            row = new KxLGEffectRow(effect);
        else if (isNew)
            row->setElementIsNew();
        // Known effects on an asset are drawn in its row.
        if (root != nullptr &&
            (isNew || (row->getParent() == nullptr && effect->getAsset(0) == nullptr)))
            root->addElement(effect, KxLGRowList::atEnd);
        if (effect->isLogicElement() != 0) adoptSequence(effect, isNew);
    }
    // Removing first keeps a single registration when the same effect is adopted again, as happens
    // in the constructor.
    effect->removeCallback(KxSelectableElement::ELEMENT_CHANGED_CB,
                           &relay<&KxWiringView::elementChanged>, this);
    effect->addCallback(KxSelectableElement::ELEMENT_CHANGED_CB,
                        &relay<&KxWiringView::elementChanged>, this);
    setSizeDirty();
}

void KxWiringView::effectAdded(void* callData) {
    adoptEffect(static_cast<KxEffect*>(callData), true);
}

void KxWiringView::effectDeleted(void* callData) {
    auto* effect = static_cast<KxEffect*>(callData);
    if (effect == nullptr) return;
    // Initiators were never given a row in adoptEffect, so there is no list to take them from.
    if (effect->isInitiator() == 0) {
        if (auto* row = dynamic_cast<KxLGRow*>(wiringWidget(effect, "Row")))
            if (KxLGRowList* parentList = row->getParent()) parentList->removeElement(effect);
    }
    graph->removeSequenceEffect(effect);
    // Undoes the registration made in adoptEffect, while the effect can still be reached.
    effect->removeCallback(KxSelectableElement::ELEMENT_CHANGED_CB,
                           &relay<&KxWiringView::elementChanged>, this);
    setSizeDirty();
}

void KxWiringView::effectAssetChanged(void* callData) {
    const auto* change = static_cast<const KxEffectAssetChange*>(callData);
    KxEffect* effect = change != nullptr ? change->effect : nullptr;
    // Initiators are drawn as sequences and have no row to move when their asset changes.
    if (effect == nullptr || effect->isInitiator() != 0) return;
    auto* row = dynamic_cast<KxLGRow*>(wiringWidget(effect, "Row"));
    KxLGRowList* parentList = row != nullptr ? row->getParent() : nullptr;
    // With an asset, the effect leaves its present list and the asset's row is opened if need be.
    // Without one it goes to the end of the root list, unless it still has a parent list.
    if (KxAsset* asset = effect->getAsset(0)) {
        if (parentList != nullptr) parentList->removeElement(effect);
        auto* assetRow = dynamic_cast<KxLGAssetRow*>(wiringWidget(asset, "Row"));
        const bool busy = isBusy && isBusy();
        // A collapsed row opens unless it is new and the document is loading. So an old row opens
        // even during loading, and a new one opens once loading is over. An empty isBusy counts as
        // not loading.
        if (assetRow != nullptr && !assetRow->isExpanded() &&
            (!assetRow->getElementIsNew() || !busy)) {
            auto* expand = new KxLGCollapseAssetCommand(QbString("Expand Asset"));
            expand->setLocalName(QbString("tarnel"), 61504);
            expand->setAsset(asset->getId());
            expand->setVisible(true);
            KxCmdMgr::executeFor(meta, expand);
        }
    } else if (parentList == nullptr) {
        if (KxLGRowList* root = rootRowList()) root->addElement(effect, KxLGRowList::atEnd);
    }
    setSizeDirty();
}

void KxWiringView::wireAdded(void* callData) {
    const auto* wire = static_cast<const KxWire*>(callData);
    KxLGSequence* sequence =
        wire != nullptr ? KxLGTopLevel::getSequence(wire->getFromEffect()) : nullptr;
    // Opens the sequence that the wire starts from, so that the new wire can be seen. One still
    // flagged as new keeps its state.
    if (sequence != nullptr && !sequence->getElementIsNew()) sequence->setExpanded(true);
    setSizeDirty();
}

void KxWiringView::wireDeleted(void* callData) {
    const auto* wire = static_cast<const KxWire*>(callData);
    KxLGSequence* sequence =
        wire != nullptr ? KxLGTopLevel::getSequence(wire->getFromEffect()) : nullptr;
    // Closes the source sequence only if it has a single output and that output is no longer
    // active. A sequence with two or more outputs keeps its state.
    if (sequence != nullptr && sequence->getOutputTapCount() == 1 && !sequence->anyOutputIsActive())
        sequence->setExpanded(false);
    setSizeDirty();
}

void KxWiringView::assetAdded(void* callData) {
    if (KxLGWidget* row = wiringWidget(static_cast<KxAsset*>(callData), "Row"))
        row->setElementIsNew();
    setSizeDirty();
}

void KxWiringView::assetDeleted(void*) { setSizeDirty(); }

void KxWiringView::elementChanged(void* callData) {
    auto* element = static_cast<KxSelectableElement*>(callData);
    // A changed asset is only repainted. Any other element may alter the graph's shape, so it is
    // noted for the next layout.
    if (dynamic_cast<KxAsset*>(element) != nullptr)
        invalidateElement(element);
    else
        graphChanged = true;
}

// Checks that each effect is in the manager's lists where its kind belongs, after each command
// until a problem has been reported.
void KxWiringView::checkEffectLists() {
    auto* effects = static_cast<KxEffectMgr*>(effectMgr);
    if (effects == nullptr) return;
    auto holds = [](const std::vector<KxEffect*>& list, KxEffect* effect) {
        return std::find(list.begin(), list.end(), effect) != list.end();
    };
    for (const auto& [number, effect] : effects->getAllEffects()) {
        if (effect == nullptr) continue;
        bool listed;
        const bool sequenced = holds(effects->getSequenceList(), effect);
        // An effect with an asset must be in that asset's list, and an initiator also in the
        // sequence list. Without an asset, initiators and logic elements belong in the sequence
        // list, and the rest in the list of effects lacking a primary asset.
        if (KxAsset* asset = effect->getAsset(0))
            listed =
                holds(asset->getEffectList(), effect) && (effect->isInitiator() == 0 || sequenced);
        else if (effect->isInitiator() != 0 || effect->isLogicElement() != 0)
            listed = sequenced;
        else if (effect->getPolicy() == nullptr || effect->getPolicy()->getNumAssets() == 0)
            listed = true;  // takes no asset: the manager lists it nowhere
        else
            listed = holds(effects->getNoPrimaryAssetList(), effect);
        // The first mismatch ends the check, so one message stands for however many there are.
        if (!listed) {
            problemReported = true;
            KxErrorMgr::postErrorMessage(QbString("tarnel"), 61629, nullptr, plat::ui::mb::Ok);
            return;
        }
    }
}

// ---- layout, scrolling and painting ----------------------------------------

Size KxWiringView::getClientSize() const {
    // Measured on the surface and not on the view, so the room taken by visible scroll bars is
    // already left out.
    const Rect r = surface->rect();
    return {r.width(), r.height()};
}

Rect KxWiringView::getClientRect() const {
    const Size client = getClientSize();
    return Rect::xywh(0, 0, client.width, client.height);
}

plat::ui::Window* KxWiringView::getWindow() const { return surface; }

// With a scroll position of (100, 0), the window point (10, 20) is the graph point (110, 20).
Point KxWiringView::toGraph(Point client) const {
    const Point scroll = scrollPosition();
    return {client.x + scroll.x, client.y + scroll.y};
}

void KxWiringView::layoutChildren() {
    const int width = rect().width(), height = rect().height();
    const plat::ui::Screen& screen = plat::ui::Backend::current().screen();
    const int barWidth = screen.metric(plat::ui::metric::CxVScroll);
    const int barHeight = screen.metric(plat::ui::metric::CyHScroll);
    // A first guess without bars, corrected below. Take a 500 by 310 graph in a 500 by 300 view
    // with bars 10 thick: only the vertical bar seems needed at first, but it leaves 490 of width,
    // so the horizontal one is needed as well.
    bool horizontal = totalSize.width > width, vertical = totalSize.height > height;
    // A bar takes room from the other direction.
    horizontal = totalSize.width > width - (vertical ? barWidth : 0);
    vertical = totalSize.height > height - (horizontal ? barHeight : 0);
    // Kept at zero or more for a view smaller than its own bars.
    const int clientWidth = std::max(width - (vertical ? barWidth : 0), 0);
    const int clientHeight = std::max(height - (horizontal ? barHeight : 0), 0);
    surface->setRect(Rect::xywh(0, 0, clientWidth, clientHeight));
    hBar->setRect(Rect::xywh(0, clientHeight, clientWidth, horizontal ? barHeight : 0));
    vBar->setRect(Rect::xywh(clientWidth, 0, vertical ? barWidth : 0, clientHeight));
    hBar->show(horizontal);
    vBar->show(vertical);
    // In the example above the client area is 490 by 290, so the ranges end at 10 and 20. The
    // content size set below is 510 by 320, which less the 500 by 300 view gives the same limits.
    hBar->setRange(0, std::max(totalSize.width - clientWidth, 0));
    vBar->setRange(0, std::max(totalSize.height - clientHeight, 0));
    // The scroll view clamps against its whole rectangle: the bars' room
    // is added so that the limit is the graph less the client area.
    setContentSize(
        {totalSize.width + width - clientWidth, totalSize.height + height - clientHeight});
    // Read back after setContentSize, since a smaller graph may have forced the scroll position to
    // move.
    hBar->setPosition(scrollPosition().x);
    vBar->setPosition(scrollPosition().y);
}

void KxWiringView::updateLayout(bool redraw) {
    // Needs a finished command as well as a changed graph. With either flag missing the call
    // returns at once, so callers may use it freely to bring the boxes up to date.
    if (!layoutRequested || !graphChanged) return;
    const Size size = graph->layout();
    // An empty graph still counts as 1 by 1.
    totalSize = {std::max(size.width, 1), std::max(size.height, 1)};
    layoutChildren();
    if (redraw) surface->invalidate();
    // Cleared after the layout, so changes signalled while the graph lays itself out do not ask
    // for another one.
    layoutRequested = false;
    graphChanged = false;
}

void KxWiringView::onInitialUpdate() {
    // Both flags are forced because no command has completed yet and updateLayout would otherwise
    // return without measuring the graph.
    layoutRequested = true;
    graphChanged = true;
    updateLayout(false);
}

void KxWiringView::onSize(Size) {
    // A new window size changes the bars and the visible part only. The graph itself is not laid
    // out again.
    layoutChildren();
    surface->invalidate();
}

void KxWiringView::setScroll(Point to) {
    // The position may be limited by the scroll view, so the bars are set from what it reports and
    // not from the requested point.
    scrollTo(to);
    hBar->setPosition(scrollPosition().x);
    vBar->setPosition(scrollPosition().y);
    surface->invalidate();
}

// Returns the distance really moved. With 4 units left, a request for 15 returns 4, and autoScroll
// depends on this to shift the gesture by the right amount.
Point KxWiringView::scrollBy(int dx, int dy) {
    const Point before = scrollPosition();
    setScroll({before.x + dx, before.y + dy});
    const Point after = scrollPosition();
    return {after.x - before.x, after.y - before.y};
}

void KxWiringView::onScroll(plat::ui::Orientation o, plat::ui::Scroll code, int pos,
                            plat::ui::Window*) {
    const bool across = o == plat::ui::Orientation::Horizontal;
    const Size client = getClientSize();
    // Never negative, which the clamp below requires: its lower bound of 0 must not exceed the
    // upper one.
    const int limit = across ? std::max(totalSize.width - client.width, 0)
                             : std::max(totalSize.height - client.height, 0);
    const int page = across ? client.width : client.height;
    const int current = across ? scrollPosition().x : scrollPosition().y;
    int next = current;
    switch (code) {
        case plat::ui::Scroll::LineUp: next -= lineStep; break;
        case plat::ui::Scroll::LineDown: next += lineStep; break;
        case plat::ui::Scroll::PageUp: next -= page; break;
        case plat::ui::Scroll::PageDown: next += page; break;
        case plat::ui::Scroll::Top: next = 0; break;
        case plat::ui::Scroll::Bottom: next = limit; break;
        case plat::ui::Scroll::ThumbTrack:
        case plat::ui::Scroll::ThumbPosition: next = pos; break;
        default: break;
    }
    next = std::clamp(next, 0, limit);
    // At either end of the range a further step changes nothing, so no repaint is caused.
    if (next == current) return;
    if (across)
        setScroll({next, scrollPosition().y});
    else
        setScroll({scrollPosition().x, next});
}

void KxWiringView::onPaint(plat::ui::Canvas& canvas) {
    const Size client = getClientSize();
    canvas.fillRect(Rect::xywh(0, 0, client.width, client.height), 0xFFFFFF);
    // Only the graph is drawn through the shifted canvas. The background and the gesture's marks
    // use window coordinates and go to the plain one.
    KxWiringShiftedCanvas shifted(canvas, scrollPosition());
    graph->draw(shifted);
    // The gesture's marks stay over the fresh picture.
    for (const auto& [kind, ax, ay, bx, by] : feedback.feedback())
        canvas.toggleFeedback({plat::ui::Feedback::Kind(kind), {ax, ay}, {bx, by}});
}

void KxWiringView::invalidateElement(KxSelectableElement* element) {
    // Wires are not tracked by a single widget box, so a wire repaints the whole surface, as does
    // a null element.
    if (element == nullptr || dynamic_cast<KxWire*>(element) != nullptr) {
        surface->invalidate();
        return;
    }
    const Point scroll = scrollPosition();
    // An element can have a row and a sequence in different places, as logic elements do, so both
    // boxes are repainted.
    for (const char* key : {"Row", "Sequence"})
        if (KxLGWidget* widget = wiringWidget(element, key)) {
            Rect box = widget->getBoundingBox();
            box = {box.left - scroll.x, box.top - scroll.y,
                   std::min(box.right - scroll.x, kWiringLimit),
                   std::min(box.bottom - scroll.y, kWiringLimit)};
            surface->invalidate(box);
        }
}

void KxWiringView::scrollToElement(KxSelectableElement* element) {
    if (element == nullptr || !scrollToSelection) return;
    // Carries out a pending layout first, since the boxes read below would otherwise be those of
    // the old graph.
    updateLayout(true);
    const Point scroll = scrollPosition();
    KxLGWidget* row = wiringWidget(element, "Row");
    KxLGWidget* sequence = wiringWidget(element, "Sequence");
    int x = 0, y = 0;
    if (row != nullptr) {
        Rect box = row->getBoundingBox();
        if (auto* effectRow = dynamic_cast<KxLGEffectRow*>(row)) {
            std::vector<KxLGTapSpecifier> taps;
            // For an effect with such a connection, the target is where the first one starts and
            // not the middle of the row. Its horizontal place comes from the source's sequence if
            // it has one, or else from the source's row.
            effectRow->findConnectionsNotInSelection(KxEffect::TAP_START, taps);
            if (!taps.empty()) {
                KxEffect* from = taps.front().getEffect();
                if (KxLGSequence* fromSequence = KxLGTopLevel::getSequence(from)) {
                    const uint32_t tapId = taps.front().getId();
                    // Finds the output with the same tap id to get its offset within the sequence.
                    // If none matches, the row's own left edge stays in use.
                    for (uint32_t i = 0; i < fromSequence->getOutputTapCount(); ++i)
                        if (fromSequence->getOutputTapId(i) == tapId) {
                            box.left = int(fromSequence->getLocation().x +
                                           fromSequence->getOutputOrigin(i));
                            break;
                        }
                } else if (auto* fromRow =
                               dynamic_cast<KxLGEffectRow*>(wiringWidget(from, "Row"))) {
                    box.left = fromRow->isGlobal() ? scroll.x : int(fromRow->getRightBound());
                }
                // Puts the right edge beyond kWiringWideBox, so that the line that picks x takes
                // the left edge just set.
                box.right = kWiringLimit;
            }
        }
        // A box from 100 to 300 gives 200, while one from 100 to 32767 gives 100.
        x = box.right > kWiringWideBox ? box.left : wiringMiddle(box.left, box.right);
        y = wiringMiddle(box.top, box.bottom);
    }
    if (sequence != nullptr) {
        const Rect box = sequence->getBoundingBox();
        // Replaces the x found from the row: an element with both widgets is aimed at its
        // sequence's column and its row's height.
        x = wiringMiddle(box.left, box.right);
        if (row == nullptr) {
            auto* effect = dynamic_cast<KxEffect*>(element);
            // With no row of its own, the effect borrows the height of its asset's row. If that is
            // missing too, the top of the graph is used.
            KxLGWidget* assetRow =
                effect != nullptr ? wiringWidget(effect->getAsset(0), "Row") : nullptr;
            y = assetRow != nullptr ? wiringMiddle(assetRow->getBoundingBox().top,
                                                   assetRow->getBoundingBox().bottom)
                                    : 0;
        }
    }
    const Size client = getClientSize();
    const Rect inner{kWiringInset, kWiringInset, client.width - kWiringInset,
                     client.height - kWiringInset};
    // No scrolling if the target is already visible and at least about 10 units from the edges, so
    // selecting nearby elements does not make the view jump.
    if (inner.contains({x - scroll.x, y - scroll.y})) return;
    Point to = scroll;
    // A direction scrolls only if the graph is larger than the window there. A target at x = 900
    // in a client width of 400 gives 700, which puts it in the centre.
    if (client.width < totalSize.width) to.x = x - client.width / 2;
    if (client.height < totalSize.height) to.y = y - client.height / 2;
    setScroll(to);
}

// ---- the pointer -------------------------------------------------------------

void KxWiringView::setCapture(bool on) {
    if (on)
        surface->captureMouse();
    else
        surface->releaseMouse();
}

void KxWiringView::setCursor(unsigned int cursorId) {
    // An id that cannot be loaded leaves the present cursor in place.
    if (const plat::ui::Cursor* shown = plat::ui::Cursor::load("LinkGraph", int(cursorId)))
        surface->setCursor(shown);
}

bool KxWiringView::onMouse(const plat::ui::MouseEvent& event) {
    switch (event.action) {
        case MouseAction::LeftDown: press(event); return true;
        case MouseAction::LeftUp: release(event); return true;
        case MouseAction::RightDown: rightPress(event); return true;
        case MouseAction::LeftDouble:
            // gestureArmed still holds the result of the last press, so a press whose selection
            // change could not be continued does not open the inspector.
            if (gestureArmed && selection() != nullptr && selection()->numSelectedElems() > 0)
                if (auto* frame = dynamic_cast<KxMainFrame*>(topLevel()))
                    frame->showPropertyInspector();
            return true;
        case MouseAction::Move: {
            // Kept up to date for the scroll timer, the tool tip and the modifier keys, which act
            // at the last known position.
            lastPointer = event.at;
            const uint32_t flags = KxLGTopLevel::flagsOf(event.mods);
            // Moves belong to the gesture only between an armed press and its release. Otherwise
            // they just choose the cursor.
            if (buttonDown && gestureArmed)
                graph->handleMouseMove(flags, toGraph(event.at));
            else
                graph->setCursor(flags, toGraph(event.at));
            updateTip(event.at);
            return true;
        }
        default: return false;
    }
}

// Works in a fixed order: find what was hit, run the selection command, see whether the change can
// be continued, then start the gesture, the capture and the scroll timer. On the divider it skips
// straight to the gesture.
void KxWiringView::press(const plat::ui::MouseEvent& event) {
    lastPointer = event.at;
    const uint32_t flags = KxLGTopLevel::flagsOf(event.mods);
    Point at = toGraph(event.at);
    KxSelectableElement* remembered = nullptr;
    if (std::abs(at.x - int(graph->getLeftEdge())) < kWiringEdgeSlop) {
        // The divider: a gesture without a selection change.
        gestureArmed = true;
    } else {
        KxSelectableElement* rowElement = nullptr;
        KxSelectableElement* column = nullptr;
        // A point can lie on a row and a sequence column at once. The chain further down settles
        // it in this order: the sequence's own hit, a tap in the effect's row, wires, the row's
        // element, and last the column.
        graph->getElementsAtPoint(at, rowElement, column);
        auto* sequence = dynamic_cast<KxLGSequence*>(wiringWidget(column, "Sequence"));
        auto* asset = dynamic_cast<KxAsset*>(rowElement);
        auto* effect = dynamic_cast<KxEffect*>(rowElement);
        auto* assets = static_cast<KxAssetMgr*>(assetMgr);
        if (asset != nullptr && assets != nullptr && assets->isAssetHidden(asset) != 0) {
            auto* show = new KxShowAssetCommand(QbString("Show Hidden Asset"), meta);
            show->setAssetId(asset->getId());
            show->setVisible(false);
            KxCmdMgr::executeFor(meta, show);
        }
        auto* select = new KxSetSelectionCmd(QbString(), meta);
        select->setLocalName(QbString("tarnel"), 61505);
        select->setVisible(false);
        select->setToggle(event.mods.shift);
        bool tapPress = false;
        long tapIndex = -1;
        if (effect != nullptr)
            if (auto* row = dynamic_cast<KxLGEffectRow*>(wiringWidget(effect, "Row"))) {
                // The row is given a copy, so that at keeps the pressed point for the tests and
                // the gesture that follow.
                Point p = at;
                const long code = row->handleClickDown(p);
                // A code of -1 means that no tap was hit. Any other value is turned into a tap
                // specifier.
                if (code != -1) {
                    const KxLGTapSpecifier tap(uint32_t(code), meta);
                    const KxEffect::TapType type = tap.getTapType();
                    tapIndex = tap.getTapIndex();
                    // With Ctrl, a start-time tap counts and a stop-time tap does not. Without
                    // Ctrl, a stop-time tap counts and a start-time tap counts only if it has
                    // wires. Taps of other types count in both cases.
                    tapPress =
                        (type == KxEffect::TAP_START_TIME && (event.mods.ctrl || tap.hasWires())) ||
                        (type != KxEffect::TAP_START_TIME && type != KxEffect::TAP_STOP_TIME) ||
                        (type == KxEffect::TAP_STOP_TIME && !event.mods.ctrl);
                }
            }
        Point p = at;
        std::vector<KxWire*> wires;
        if (sequence != nullptr && sequence->handleClickDown(p) != 0) {
            select->setSelection(column);
            remembered = column;
        } else if (tapPress) {
            // Selects the wires that leave the pressed tap. If the effect has wires on other taps
            // only, nothing is added here and remembered stays null.
            for (uint32_t i = 0; i < effect->getNumOutputWires(); ++i)
                if (KxWire* wire = effect->getOutputWire(i);
                    wire != nullptr && long(wire->getFromIndex()) == tapIndex)
                    select->appendSelection(wire);
            // The effect itself is selected only when it has no output wires at all.
            if (effect->getNumOutputWires() == 0) {
                select->setSelection(effect);
                remembered = effect;
            }
        } else if (sequence != nullptr && sequence->findWiresAtPoint(at, wires)) {
            for (KxWire* wire : wires) select->appendSelection(wire);
        } else if (effect != nullptr || asset != nullptr) {
            select->setSelection(rowElement);
            remembered = rowElement;
        } else if (sequence != nullptr) {
            select->setSelection(column);
            remembered = column;
        }
        // Running the command triggers selectionChanged, which would otherwise scroll to the
        // element and move the graph under the pointer before the gesture begins at the point
        // already computed.
        scrollToSelection = false;
        KxCmdMgr::executeFor(meta, select);
        scrollToSelection = true;
        gestureArmed = selection() != nullptr && selection()->lastChangeWasContinuable();
    }
    // Set even when the gesture is not armed, so that a right press or context menu is still
    // refused while the button is held.
    buttonDown = true;
    if (!gestureArmed) return;
    // The selection command has finished by now, so the graph starts from the new selection.
    // remembered is null on the divider, on wires and on empty ground.
    graph->handleClickDown(flags, at, remembered);
    setCapture(true);
    // The first id the system takes.
    timerId = 0;
    // If all 64 ids are refused, timerId stays 0 and the drag works without automatic scrolling.
    for (int id = 1; id <= kWiringMaxTimerId && timerId == 0; ++id)
        if (setTimer(id, scrollTimerPeriod)) timerId = id;
}

void KxWiringView::release(const plat::ui::MouseEvent& event) {
    lastPointer = event.at;
    if (buttonDown && gestureArmed) {
        // The timer stops before the graph ends the gesture, so that no late tick scrolls a
        // finished drag. The zero also keeps onTimer from accepting one.
        if (timerId != 0) killTimer(timerId);
        timerId = 0;
        graph->handleClickUp(KxLGTopLevel::flagsOf(event.mods), toGraph(event.at));
        setCapture(false);
    }
    // Cleared last, so code reached from handleClickUp still sees the button as down.
    buttonDown = false;
}

void KxWiringView::rightPress(const plat::ui::MouseEvent& event) {
    // A right press during a left press would change the selection that the running gesture works
    // on.
    if (buttonDown) return;
    KxSelectableElement* element = graph->getElementAtPoint(toGraph(event.at));
    auto* select = new KxSetSelectionCmd(QbString(), meta);
    select->setLocalName(QbString("tarnel"), 61506);
    select->setVisible(false);
    select->setToggle(event.mods.shift);
    // On empty ground no element is set, and the command still runs with an empty selection.
    if (element != nullptr) select->setSelection(element);
    auto* asset = dynamic_cast<KxAsset*>(element);
    auto* assets = static_cast<KxAssetMgr*>(assetMgr);
    if (asset != nullptr && assets != nullptr && assets->isAssetHidden(asset) != 0) {
        auto* show = new KxShowAssetCommand(QbString(), meta);
        show->setAssetId(asset->getId());
        show->setVisible(false);
        KxCmdMgr::executeFor(meta, show);
    }
    // As in press, the view must stay still, so that the menu opens over the element that was hit.
    scrollToSelection = false;
    KxCmdMgr::executeFor(meta, select);
    scrollToSelection = true;
}

void KxWiringView::onTimer(int id) {
    // Ticks from other timers carry another id, and nothing scrolls unless an armed press is held.
    if (id != timerId || !buttonDown || !gestureArmed) return;
    autoScroll();
}

void KxWiringView::autoScroll() {
    const Size client = getClientSize();
    // In a client area 400 wide, a pointer at 409 gives two steps, so the speed grows with the
    // distance from the edge. The pointer need not move, since the timer keeps calling with the
    // last position.
    const int dx = wiringScrollSteps(lastPointer.x, client.width);
    const int dy = wiringScrollSteps(lastPointer.y, client.height);
    if (dx == 0 && dy == 0) return;
    // A direction in which the whole graph fits gets no movement, even if the pointer is outside
    // there.
    const Point change = scrollBy(totalSize.width > client.width ? dx * lineStep : 0,
                                  totalSize.height > client.height ? dy * lineStep : 0);
    if (change.x == 0 && change.y == 0) return;
    // The same call stands on both sides of the origin shift, so the marks are toggled once for
    // the old origin and once for the new. The shift uses the distance really scrolled, which
    // keeps the origin on the same graph point at the end of the range.
    graph->penUpDown();
    graph->scrollClickOrigin(change.x, change.y);
    graph->penUpDown();
}

bool KxWiringView::onKey(const plat::ui::KeyEvent& event) {
    // Control alone shows what a press with it would do.
    if (event.key != plat::ui::Key::None || event.mods.alt) return false;
    // Uses the last pointer position, so the cursor changes at once and not at the next mouse
    // move. The result is false in either case, so the key is still handled elsewhere.
    if (event.kind == plat::ui::KeyEvent::Down && event.mods.ctrl)
        graph->setCursor(17, toGraph(lastPointer));
    else if (event.kind == plat::ui::KeyEvent::Up)
        graph->setCursor(0, toGraph(lastPointer));
    return false;
}

// ---- tool tip and context menu -----------------------------------------------

void KxWiringView::updateTip(Point client) {
    const Tip shown = tipAt(toGraph(client));
    tip->show(shown.text, shown.delay, tipDuration);
}

// Picks the tip by what lies at the graph point. Assets give their name, effects with a sequence
// go through the type and tap tables, and effects with only a row try taps, then a problem
// message, then a name. An empty result means there is nothing to say.
KxWiringView::Tip KxWiringView::tipAt(Point at) const {
    Tip result;
    KxSelectableElement* element = graph->getElementAtPoint(at);
    if (element == nullptr) return result;
    if (dynamic_cast<KxAsset*>(element) != nullptr) {
        result.text = kxUtf8(element->getName());
        return result;
    }
    auto* effect = dynamic_cast<KxEffect*>(element);
    if (effect == nullptr) return result;
    if (KxLGSequence* sequence = KxLGTopLevel::getSequence(effect)) {
        Point p = at;
        const uint32_t tapId = sequence->convertClickCodeToTapId(sequence->handleClickDown(p));
        // The point is on the sequence but not on one of its taps, so the sequence's own name is
        // enough.
        if (tapId == KxLGTapSpecifier::noId) {
            result.text = kxUtf8(sequence->getElementName());
            return result;
        }
        static const std::pair<const char*, unsigned int> kinds[] = {
            {"OnLoadInitiator", 61507},     {"TimerInitiator", 61508},
            {"LogicCounterEffect", 61513},  {"LogicAndEffect", 61514},
            {"LogicSelectorEffect", 61515}, {"LogicSwitchEffect", 61516},
            {"LogicSplitterEffect", 61517}};
        result.text = kxUtf8(effect->getName());
        // The effect's name stays as the text when no type in the table matches.
        for (const auto& [typeName, stringId] : kinds)
            if (wiringIsType(effect, typeName)) result.text = wiringText("tarnel", stringId);
        if (wiringIsType(effect, "MouseInitiator")) {
            static const std::pair<const char*, unsigned int> taps[] = {{"enterTime", 61509},
                                                                        {"clickTime", 61510},
                                                                        {"releaseTime", 61511},
                                                                        {"exitTime", 61512}};
            // Mouse initiators are described by tap. On clickTime the tip is string 61510, then
            // the linking text, then the asset's name or string 29 if there is no asset. A tap
            // outside the table shows its raw name.
            const std::string tapName = kxUtf8(KxLGTapSpecifier(tapId, meta).getTapName());
            result.text = tapName;
            for (const auto& [name, stringId] : taps)
                if (tapName == name) result.text = wiringText("tarnel", stringId);
            const KxAsset* asset = effect->getAsset(0);
            result.text +=
                " " + wiringText("LinkGraph", 28) + " " +
                (asset != nullptr ? kxUtf8(asset->getName()) : wiringText("LinkGraph", 29));
        }
        return result;
    }
    auto* row = dynamic_cast<KxLGEffectRow*>(wiringWidget(effect, "Row"));
    if (row == nullptr) {
        result.text = kxUtf8(effect->getName());
        return result;
    }
    // Presses start wires at the taps a press finds and end them at the
    // taps a release finds.
    Point down = at, up = at;
    const long downCode = row->handleClickDown(down);
    const long upCode = row->handleClickUp(up);
    std::string downLabel, upLabel;
    bool downWired = false, upWired = false;
    if (downCode != -1) {
        const KxLGTapSpecifier tap(uint32_t(downCode), meta);
        // Tap types without a case leave the label empty, and the tip text is then empty as well.
        switch (tap.getTapType()) {
            case KxEffect::TAP_START_TIME: downLabel = wiringText("tarnel", 61518); break;
            case KxEffect::TAP_STOP_TIME: downLabel = wiringText("tarnel", 61519); break;
            case KxEffect::TAP_END_CYCLE_TIME: downLabel = wiringText("tarnel", 61520); break;
            default: break;
        }
        downWired = tap.hasWires();
    }
    if (upCode != -1) {
        const KxLGTapSpecifier tap(uint32_t(upCode), meta);
        switch (tap.getTapType()) {
            case KxEffect::TAP_START: upLabel = wiringText("tarnel", 61521); break;
            case KxEffect::TAP_STOP: upLabel = wiringText("tarnel", 61522); break;
            default: break;
        }
        upWired = tap.hasWires();
    }
    // If both kinds of tap are found, the one for a press wins, except when only the one for a
    // release has wires. With both wired or neither wired, the press label is shown.
    if (downCode != -1 && (downWired || !upWired)) {
        result.text = downLabel;
        return result;
    }
    if (upCode != -1) {
        result.text = upLabel;
        return result;
    }
    long messageId = 0;
    QbString module;
    // Reached only away from the taps. A problem needs a message id other than 0 to be shown, and
    // it comes with its own delay.
    if (effect->whatsWrong(messageId, module) != KxEffect::QUERY_OK && messageId != 0) {
        result.text = wiringText(kxUtf8(module).c_str(), unsigned(messageId));
        result.delay = problemDelay;
        return result;
    }
    // A shortened or global row cannot be read in full from the picture, so the tip gives the
    // row's element name. Otherwise the effect's name is used.
    result.text = row->getNameIsTruncated() || row->isGlobal() ? kxUtf8(row->getElementName())
                                                               : kxUtf8(effect->getName());
    return result;
}

// Returns 0 without a selection manager. A selection that passes none of the type checks gets 123.
// For effects, the first one decides: 113 if it has a sequence, 108 if not.
int KxWiringView::contextMenuId() const {
    KxSelectionMgr* s = selection();
    if (s == nullptr) return 0;
    if (s->numSelectedElems() == 0) return 121;
    if (s->checkSelectionFundamentalType(KxAsset::getClassTypeId())) return 102;
    if (s->checkSelectionFundamentalType(KxEffect::getClassTypeId())) {
        auto* first = dynamic_cast<KxEffect*>(s->getSelectedElement(0));
        return KxLGTopLevel::getSequence(first) != nullptr ? 113 : 108;
    }
    if (s->checkSelectionFundamentalType(KxWire::getClassTypeId())) return 119;
    return 123;
}

void KxWiringView::onContextMenu(Point screen) {
    // No menu during a press, nor after a selection change that could not be continued.
    if (buttonDown || selection() == nullptr || !selection()->lastChangeWasContinuable()) return;
    auto* frame = dynamic_cast<plat::ui::MainWindow*>(topLevel());
    if (frame == nullptr) return;
    const std::vector<KxTarnelViewer::MenuEntry> entries =
        KxTarnelViewer::contextMenuEntries(contextMenuId(), *frame);
    plat::ui::Menu menu;
    for (const KxTarnelViewer::MenuEntry& e : entries) {
        if (e.separator)
            menu.appendSeparator();
        else
            menu.append(e.id, e.text, e.checked != 0);
    }
    if (menu.empty()) return;
    Point at = screen;
    // Turns the screen point into one relative to the surface by taking off each window's offset
    // up to the top. With the view at (200, 50) in a frame at (100, 100), the screen point (350,
    // 250) becomes (50, 100).
    for (const plat::ui::Window* w = surface; w != nullptr; w = w->parent()) {
        at.x -= w->rect().left;
        at.y -= w->rect().top;
    }
    const int chosen = menu.trackAtPointer(*surface, at);
    // 0 means that nothing was chosen.
    if (chosen == 0 || frame->router() == nullptr) return;
    // The menu is filled without the enabled state, so the entry is looked up again here and a
    // disabled one is not routed.
    for (const KxTarnelViewer::MenuEntry& e : entries)
        if (e.id == chosen && e.enabled) {
            frame->router()->route(chosen);
            return;
        }
}
