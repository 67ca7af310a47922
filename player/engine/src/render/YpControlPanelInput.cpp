// The dashboard's behaviour: request handlers, the pointer, the actions of
// the buttons, the indicator and the drag feedback in the 3D window.
#include <playercore/YpControlPanel.h>

#include <playercore/YpView.h>

#include <playerbase/YpLog.h>
#include <playerbase/YpString.h>

namespace {
// The sub-mode a navigation button stands for, and back.
int cpModeOfItem(int id) { return id + 1; }
// The nav buttons must be numbered in the same order as their sub-modes, each one below its mode;
// changing either enumeration alone breaks both conversions.
int cpItemOfMode(int mode) { return mode - 1; }
// Everything below kRotateMode counts as kModeGo, so a value outside both ranges still yields a
// major mode.
int cpMajorOf(int subMode) {
    return subMode >= YpControlPanel::kRotateMode ? YpControlPanel::kModeExamine
                                                  : YpControlPanel::kModeGo;
}
}  // namespace

// Requests that carry text fetch it with takeText(n); the others use a as a flag or number and b
// as a second number. Several cases return early when the value is unchanged, which saves a
// redraw. Unknown requests are ignored.
void YpControlPanel::handle(int n, intptr_t a, intptr_t b) {
    const bool flag = a != 0;
    switch (n) {
        case kReqViewpointString:
            vpName_ = takeText(n);
            drawViewpointName(false);
            copyToWindow();
            break;
        case kReqNumberOfViewpoints:
            vpCount_ = int(a);
            applyViewpointItems();
            for (int i = kVpList; i <= kNextVp; ++i) drawItem(i, true);
            break;
        case kReqCameraOnViewpoint:
            if (cameraOnVp_ == flag) break;
            cameraOnVp_ = flag;
            drawViewpointName(true);
            break;
        case kReqModeSwitch:
            if (modeSwitchEnabled_ == flag) break;
            modeSwitchEnabled_ = flag;
            setNormal(kToExamine);
            setNormal(kToMovement);
            // At most one of the two switch buttons is shown: the one that leads out of the
            // current set. With set 0 that is kToExamine, with set 1 kToMovement, and a minimised
            // panel shows neither.
            show(kToExamine, flag && controlSet_ == 0 && !minimised_);
            show(kToMovement, flag && controlSet_ == 1 && !minimised_);
            redraw();
            break;
        case kReqGravityEnabled:
        case kReqGravityState: {
            // Both gravity requests share this code through a reference to the field they change.
            // The value is stored even while set 1 is up, but the buttons are touched only in set
            // 0.
            bool& field = n == kReqGravityEnabled ? gravityEnabled_ : gravityOn_;
            if (field == flag) break;
            field = flag;
            if (controlSet_ == 0) {
                applyGravityLooks();
                drawItem(kGravity, true);
                drawItem(kFloat, true);
            }
            break;
        }
        case kReqStraighten:
        case kReqUndo:
        case kReqRedo: {
            const int id = n == kReqStraighten ? kStraighten : n == kReqUndo ? kUndo : kRedo;
            if (flag)
                setNormal(id);
            else
                setDisabled(id);
            drawItem(id, true);
            break;
        }
        case kReqVisible:
            // The host's ban stops requests to hide as well as to show. setVisibleNow() itself
            // does not test it, so the none-viewer and indicator paths are not held back by it.
            if (hostForbids_) break;
            setVisibleNow(flag);
            break;
        case kReqNavMode: handleNavMode(int(a), int(b)); break;
        case kReqCursor:
            cursor_ = int(a);
            applyCursor(int(a));
            break;
        case kReqSeekDone:
            // Look 1 is that of a normal button at rest, so there is nothing to redraw; note that
            // seekMode_ is then left as it was.
            if (items_[kSeek].state == 1) break;
            seekMode_ = kSeekOff;
            setNormal(kSeek);
            drawItem(kSeek, true);
            break;
        case kReqSeekMode:
            if (seekMode_ == int(a)) break;
            seekMode_ = int(a);
            applySeekLook();
            drawItem(kSeek, true);
            break;
        case kReqShowConsole:
            if (!console_) break;
            if (!flag) {
                console_->hide();
            } else {
                // The state has to be read before show(), since only a console that was already
                // open is raised.
                const bool wasShown = console_->isShown() != 0;
                console_->show();
                if (wasShown) console_->raise();
            }
            break;
        case kReqHelpText:
            helpRowText_ = takeText(n);
            // The text is kept even when the rows are off. Once drawn, it stays until hover() or
            // clearRows() replaces it.
            if (labelsShown_ && helpShown_) {
                clearHelpRow();
                drawHelp(-1, helpRowText_);
            }
            break;
        case kReqModifier: handleModifier(flag); break;
        case kReqNoneViewer: handleNoneViewer(flag, int(b)); break;
        case kReqMessage: showIndicator(int(a)); break;
        case kReqEditPreferences: runPreferencePanel(int(a)); break;
        default: break;
    }
}

void YpControlPanel::applySeekLook() {
    switch (seekMode_) {
        case kSeekOff: setNormal(kSeek); break;
        case kSeekOneShot: setItem(kSeek, kSelected, 0); break;
        case kSeekPerpetual: setItem(kSeek, kAlternate, 9); break;
        // Other values stand for themselves; the look is bounded where it
        // indexes the artwork.
        default: setItem(kSeek, seekMode_, seekMode_); break;
    }
}

// Names the buttons that take the alternate look while the modifier is held. selectItem() asks
// here, so a button selected during that time gets look 9 at once instead of 0.
bool YpControlPanel::modifierAlternate(int id) const {
    return modifier_ && (id == kGo || id == kSlide || id == kSeek);
}

void YpControlPanel::selectItem(int id) {
    if (modifierAlternate(id))
        setItem(id, kAlternate, 9);
    else
        setItem(id, kSelected, 0);
}

// Brings the buttons in line with a mode set elsewhere, and so sends nothing back to the
// navigator. A major mode other than examine or go keeps the current set, and a sub-mode that does
// not belong to the resulting set is ignored.
void YpControlPanel::handleNavMode(int mode, int subMode) {
    const int set = mode == kModeExamine ? 1 : mode == kModeGo ? 0 : controlSet_;
    // This must come before the sub-mode comparison, because setControlSet() resets the sub-mode.
    // Going from examine to kModeGo with kPanMode first gives kWalk, then the code below moves the
    // selection on to kPanMode.
    if (set != controlSet_) setControlSet(set, false);
    if (controlSet_ == 0 && subMode >= kWalk && subMode <= kTiltMode) {
        if (subMode == movementMode_) return;
        Item& old = items_[cpItemOfMode(movementMode_)];
        // Keeps the highlight when the pointer is over the button losing its selection: selected
        // and hovered (2) becomes normal and hovered (3), while selected at rest (0) becomes
        // normal at rest (1).
        const int look = old.state == 2 ? 3 : old.state == 10 ? 10 : 1;
        setItem(old.id, kNormal, look);
        drawItem(old.id, true);
        movementMode_ = subMode;
        selectItem(cpItemOfMode(subMode));
        drawItem(cpItemOfMode(subMode), true);
    } else if (controlSet_ == 1 && subMode >= kRotateMode && subMode <= kZoomMode) {
        if (subMode == examineMode_) return;
        setNormal(cpItemOfMode(examineMode_));
        drawItem(cpItemOfMode(examineMode_), true);
        examineMode_ = subMode;
        setItem(cpItemOfMode(subMode), kSelected, 0);
        drawItem(cpItemOfMode(subMode), true);
    }
}

void YpControlPanel::handleModifier(bool on) {
    if (modifier_ == on) return;
    // Stored before the early return, so a button selected later still gets the right look through
    // selectItem() even if nothing is redrawn now.
    modifier_ = on;
    if (controlSet_ != 0 || (movementMode_ != kWalk && movementMode_ != kPanMode)) return;
    const int id = cpItemOfMode(movementMode_);
    const bool hovered = hovered_ == id, pressed = pressed_ == id;
    // The pointer's effect on the look carries over: a hovered button goes from 2 to 10 when the
    // modifier goes down and back to 2 on release, a pressed one from 4 to 11 and back.
    if (on)
        setItem(id, kAlternate, pressed ? 11 : hovered ? 10 : 9);
    else
        setItem(id, kSelected, pressed ? 4 : hovered ? 2 : 0);
    drawItem(id, true);
}

// Switching sets always starts from the first sub-mode, kRotateMode or kWalk, and forgets the
// previous one. Callers pass tellNavigator as false when the change came from a request, or during
// a slider drag, where endPress() reports the final mode once.
void YpControlPanel::setControlSet(int set, bool tellNavigator) {
    controlSet_ = set;
    if (set == 1) {
        for (int i : {int(kRotate), int(kPan), int(kZoom)}) setNormal(i);
        examineMode_ = kRotateMode;
        setItem(kRotate, kSelected, 0);
        if (tellNavigator) toNavigator(kNavSetMode, kModeExamine, kRotateMode);
    } else {
        for (int i : {int(kGo), int(kSlide), int(kTilt)}) setNormal(i);
        movementMode_ = kWalk;
        selectItem(kGo);
        if (tellNavigator) toNavigator(kNavSetMode, kModeGo, kWalk);
    }
    // While minimised the mode buttons are left alone; setMinimised() calls applyAllItems() when
    // the panel is restored.
    if (!minimised_) applyModeItems();
    redraw();
}

void YpControlPanel::setVisibleNow(bool on) {
    const bool changed = visible_ != on;
    visible_ = on;
    showWindow(on);
    // The view is laid out again only on a real change, although showWindow() is called each time.
    if (changed) viewLayout();
}

void YpControlPanel::setMinimised(bool on) {
    minimised_ = on;
    // Restoring the panel while a none viewer has a fallback mode ends that state and puts the
    // navigator into the fallback. handleNoneViewer() clears noneViewer_ before it calls here, so
    // its own restore does not take this branch.
    if (!on && noneViewer_ && noneFallback_ != kUndefined) {
        toNavigator(kNavSetMode, cpMajorOf(noneFallback_), noneFallback_);
        noneViewer_ = false;
    }
    applyAllItems();
    layout();
    drawItem(kMinimise, true);
    redraw();
    viewLayout();
}

// Without a fallback mode the panel is hidden; with one it is minimised but visible, so the user
// can restore it. Repeating the same request does not overwrite the saved state.
void YpControlPanel::handleNoneViewer(bool on, int mode) {
    if (on && !noneViewer_) {
        noneViewer_ = true;
        noneFallback_ = mode;
        if (mode == kUndefined) {
            setVisibleNow(false);
        } else {
            // Must be saved before setMinimised(true) overwrites it, or leaving the none viewer
            // would always end minimised.
            minimisedBeforeNone_ = minimised_;
            setMinimised(true);
            setVisibleNow(true);
        }
    } else if (!on && noneViewer_) {
        noneViewer_ = false;
        if (noneFallback_ == kUndefined)
            setVisibleNow(true);
        else
            setMinimised(minimisedBeforeNone_);
    }
    // Switching off also brings back a panel that was hidden for another reason, even if no none
    // viewer was active.
    if (!on && !visible_) setVisibleNow(true);
}

// ---- indicator

void YpControlPanel::showIndicator(int kind) {
    if (kind != 1 && kind != 2) return;
    // A panel hidden by the none viewer comes up minimised, without its minimise button, just to
    // carry the indicator. clearIndicator() hides it again once nothing is left to show.
    if (noneViewer_ && !visible_) {
        setMinimised(true);
        show(kMinimise, false);
        setVisibleNow(true);
    }
    if (kind == 1) {
        // Error and warning are never shown together. A warning arriving during an error only sets
        // warningWaits_, and an error arriving during a warning pushes it into the same waiting
        // state.
        if (errorShown_) {
            warningWaits_ = true;
        } else {
            warningShown_ = true;
            setNormal(kWarningLeft);
            setNormal(kWarningRight);
            show(kWarningLeft, true);
            show(kWarningRight, true);
        }
    } else {
        if (warningShown_) {
            warningShown_ = false;
            warningWaits_ = true;
            show(kWarningLeft, false);
            show(kWarningRight, false);
        }
        errorShown_ = true;
        setNormal(kErrorLeft);
        setNormal(kErrorRight);
        show(kErrorLeft, true);
        show(kErrorRight, true);
    }
    layout();
    redraw();
    const bool consoleShown = console_ && console_->isShown();
    if (!consoleShown) {
        // Bit 0 of showConsoleType_ opens the console instead of blinking: 1 and 3 open it, 0 and
        // 2 blink. With no console the indicator blinks whatever the value. A blink already
        // running is not restarted.
        if ((showConsoleType_ & 1) && console_) {
            console_->show();
            console_->raise();
        } else if (!blinking_) {
            blinking_ = true;
            blinkPhase_ = false;
            setBlinking(true);
        }
    } else if (showConsoleType_ & 1) {
        console_->show();
        console_->raise();
    }
}

void YpControlPanel::blinkLook(int look) {
    const int first = errorShown_ ? kErrorLeft : kWarningLeft;
    if (!errorShown_ && !warningShown_) return;
    // Relies on the right-hand item being numbered directly after the left-hand one, for errors
    // and warnings alike.
    for (int id : {first, first + 1}) {
        items_[id].state = look;
        drawItem(id, true);
    }
}

void YpControlPanel::stopBlinking() {
    if (!blinking_) return;
    blinking_ = false;
    setBlinking(false);
    // Leaves the marks in the normal look, whichever phase the blink was in. When both flags are
    // already cleared, blinkLook() does nothing.
    blinkLook(1);
}

void YpControlPanel::blinkTick() {
    if (!blinking_) return;
    // An open console ends the blinking on the next tick, so code that shows the console need not
    // stop it itself.
    if ((console_ && console_->isShown()) || (!errorShown_ && !warningShown_)) {
        stopBlinking();
        return;
    }
    // The phase starts false, so the first tick gives look 3, the second look 1, and so on.
    blinkPhase_ = !blinkPhase_;
    blinkLook(blinkPhase_ ? 3 : 1);
}

// Kind 0 removes an error, 1 a warning, and 2 both along with a waiting warning. Kind 0 with only
// a warning up, or 1 with only an error up, removes nothing and returns before the layout.
void YpControlPanel::clearIndicator(int flag, int kind) {
    (void)flag;
    bool removedError = false, removed = false;
    if (errorShown_ && kind != 1) {
        errorShown_ = false;
        show(kErrorLeft, false);
        show(kErrorRight, false);
        removedError = removed = true;
    } else if (warningShown_ && kind != 0) {
        warningShown_ = false;
        show(kWarningLeft, false);
        show(kWarningRight, false);
        removed = true;
    }
    if (kind == 2) {
        errorShown_ = warningShown_ = warningWaits_ = false;
        // Needs the four indicator items to be numbered in one run from kErrorLeft to
        // kWarningRight.
        for (int i = kErrorLeft; i <= kWarningRight; ++i) show(i, false);
    }
    if (!removed) return;
    // A warning held back by an error now takes its place. After a warning, then an error, then a
    // clear of kind 0, the warning is up again, and a running blink goes on with it.
    if (removedError && warningWaits_ && kind != 2) {
        warningWaits_ = false;
        warningShown_ = true;
        setNormal(kWarningLeft);
        setNormal(kWarningRight);
        show(kWarningLeft, true);
        show(kWarningRight, true);
    }
    if (!errorShown_ && !warningShown_) stopBlinking();
    layout();
    redraw();
    if (noneViewer_ && noneFallback_ == kUndefined && !errorShown_ && !warningShown_)
        setVisibleNow(false);
}

// ---- pointer

void YpControlPanel::hover(int id) {
    // The cursor is changed only when the pointer crosses the logo's edge, not on each move.
    if (id == kLogo && !overLogo_) {
        overLogo_ = true;
        applyCursor(28);
    } else if (id != kLogo && overLogo_) {
        overLogo_ = false;
        applyCursor(9);
    }
    if (id == hovered_) return;
    // The look of a pressed button belongs to the press code, so moving off it does not reset it
    // here.
    if (hovered_ >= 0 && hovered_ != pressed_) {
        items_[hovered_].state = restingLook(items_[hovered_]);
        drawItem(hovered_, true);
    }
    hovered_ = id;
    // kCurrentVp and disabled buttons get no hover look, but their label and help text still
    // appear below.
    if (id >= 0 && id != kCurrentVp && items_[id].kind != kDisabled) {
        items_[id].state = hoverLook(items_[id]);
        drawItem(id, true);
    }
    if (id < 0) {
        clearRows();
        return;
    }
    if (labelsShown_) {
        labelItem_ = id;
        clearLabelRow();
        drawLabel(id);
        if (helpShown_) {
            helpItem_ = id;
            YpString* text = helpText(id);
            // The text has to be taken over before the string is deleted, because drawHelp() uses
            // it afterwards. A null result gives an empty row.
            helpRowText_ = text ? text->getString() : "";
            ypDeleteString(text);
            clearHelpRow();
            drawHelp(id, helpRowText_);
        }
    }
}

void YpControlPanel::clearRows() {
    labelItem_ = helpItem_ = -1;
    helpRowText_.clear();
    clearLabelRow();
    clearHelpRow();
}

// With the button up a move only hovers. With it down, the item pressed decides: navigation
// buttons drag, the two switch buttons act as a slider, and the rest follow the pointer on and
// off. A press that hit no usable item ignores moves.
void YpControlPanel::onMouseMove(int x, int y) {
    if (!buttonDown_) {
        hover(itemAt(x, y));
        return;
    }
    if (pressed_ < 0) return;
    if (pressed_ >= kGo && pressed_ <= kZoom) {
        dragNavigate(x, y);
    } else if (pressed_ == kToExamine || pressed_ == kToMovement) {
        // Above splitY_ means the examine set, on or below it the movement set. Once the set has
        // changed, sliderMoved_ stays true even if the pointer returns, so endPress() reports the
        // mode instead of treating the release as a click.
        const int set = y < splitY_ ? 1 : 0;
        if (set != controlSet_) {
            setControlSet(set, false);
            sliderMoved_ = true;
        }
    } else {
        Item& it = items_[pressed_];
        // Dragging off the button shows its saved resting look, and coming back shows it pressed
        // again, which tells the user whether a release will count.
        const int want = itemAt(x, y) == pressed_ ? pressedLook(it) : pressedSavedLook_;
        if (it.state != want) {
            it.state = want;
            drawItem(pressed_, true);
        }
    }
}

void YpControlPanel::dragNavigate(int x, int y) {
    // The drag begins with the first move, not the press, so a press and release without movement
    // remains a plain click that selects the mode.
    if (!dragging_) {
        dragging_ = true;
        // The dragged button's mode applies only during the drag. This remembers the selected one,
        // which endPress() sends back to the navigator.
        modeBeforeDrag_ = controlSet_ == 1 ? examineMode_ : movementMode_;
        // A one-shot seek is switched off in the navigator for the length of the drag. seekMode_
        // stays unchanged, and seekSuspended_ makes endPress() switch it on again.
        if (seekMode_ == kSeekOneShot) {
            seekSuspended_ = true;
            toNavigator(kNavSetSeek, kSeekOff, 0);
        }
        const int mode = cpModeOfItem(pressed_);
        toNavigator(kNavSetMode, cpMajorOf(mode), mode);
        dragInput(1, x, y);
        return;
    }
    dragInput(2, x, y);
}

void YpControlPanel::onButtonDown(int x, int y) {
    buttonDown_ = true;
    const int id = itemAt(x, y);
    pressed_ = -1;
    if (id < 0 || items_[id].kind == kDisabled) return;
    pressed_ = id;
    // Stores the resting look, not the hovered one now showing, so a cancelled press does not
    // leave the button highlighted.
    pressedSavedLook_ = restingLook(items_[id]);
    items_[id].state = pressedLook(items_[id]);
    drawItem(id, true);
    if (id == kToExamine || id == kToMovement) {
        splitY_ = items_[id].top + items_[id].width / 2;
        sliderMoved_ = false;
    } else if (id == kVpList) {
        showViewpointMenu(x, y);
        setNormal(kVpList);
        drawItem(kVpList, true);
        // The menu has already been dealt with here, so the coming release must find no pressed
        // item, or it would run the button's action.
        pressed_ = -1;
    }
}

void YpControlPanel::onButtonUp(int x, int y) {
    buttonDown_ = false;
    // onDoubleClick() has already finished the press, so the release that follows it is swallowed
    // once.
    if (ignoreNextUp_) {
        ignoreNextUp_ = false;
        return;
    }
    endPress(x, y);
}

void YpControlPanel::endPress(int x, int y) {
    const int id = pressed_;
    // Cleared before any call to hover(), which would otherwise treat the button as still held and
    // leave its look alone. The local id carries on from here.
    pressed_ = -1;
    if (dragging_) {
        dragging_ = false;
        toNavigator(kNavSetMode, cpMajorOf(modeBeforeDrag_), modeBeforeDrag_);
        dragInput(0, x, y);
        items_[id].state = pressedSavedLook_;
        drawItem(id, true);
        if (seekSuspended_) {
            seekSuspended_ = false;
            toNavigator(kNavSetSeek, kSeekOneShot, 0);
        }
        hover(itemAt(x, y));
        return;
    }
    if (id < 0) {
        hover(itemAt(x, y));
        return;
    }
    if ((id == kToExamine || id == kToMovement) && sliderMoved_) {
        sliderMoved_ = false;
        toNavigator(kNavSetMode, controlSet_ == 1 ? kModeExamine : kModeGo,
                    controlSet_ == 1 ? examineMode_ : movementMode_);
    } else if (itemAt(x, y) == id && items_[id].kind != kDisabled) {
        // The order matters: the button is first given its selected look, then itemAction()
        // returns momentary buttons to normal, while mode buttons keep the selection.
        selectItem(id);
        itemAction(id);
        drawItem(id, true);
    } else {
        items_[id].state = pressedSavedLook_;
        drawItem(id, true);
    }
    if (id != kPrefs) {
        // Forgetting the hovered item makes hover() run in full even when the pointer has not left
        // the button, so the highlight and the rows match its new state.
        hovered_ = -1;
        hover(itemAt(x, y));
    }
}

void YpControlPanel::selectSubMode(int id) {
    const int mode = cpModeOfItem(id);
    if (controlSet_ == 0) {
        // The clicked button already has its selected look from endPress(), so the old one is
        // reset only if it is a different button; otherwise the selection would be wiped.
        if (movementMode_ != mode) setNormal(cpItemOfMode(movementMode_));
        movementMode_ = mode;
        toNavigator(kNavSetMode, kModeGo, mode);
    } else {
        if (examineMode_ != mode) setNormal(cpItemOfMode(examineMode_));
        examineMode_ = mode;
        toNavigator(kNavSetMode, kModeExamine, mode);
    }
    redraw();
}

void YpControlPanel::itemAction(int id) {
    switch (id) {
        case kGravity:
        case kFloat:
            toNavigator(kNavSetGravity, id == kGravity, 0);
            gravityOn_ = id == kGravity;
            // Gravity and float act as a pair: the clicked one keeps its selected look and the
            // other is put back to normal.
            setNormal(id == kGravity ? kFloat : kGravity);
            drawItem(id == kGravity ? kFloat : kGravity, true);
            break;
        case kGo:
        case kSlide:
        case kTilt:
        case kRotate:
        case kPan:
        case kZoom: selectSubMode(id); break;
        case kToExamine:
        case kToMovement:
            setNormal(id);
            setControlSet(id == kToExamine ? 1 : 0, true);
            break;
        case kUndo:
        case kRedo:
            setNormal(id);
            toNavigator(id == kUndo ? kNavUndo : kNavRedo, 0, 0);
            break;
        case kSeek:
            // Clicking ends either kind of seek, one-shot or perpetual; from off it starts a
            // one-shot seek. Only a double click reaches the perpetual one.
            if (seekMode_ != kSeekOff) {
                seekMode_ = kSeekOff;
                setNormal(kSeek);
            } else {
                seekMode_ = kSeekOneShot;
            }
            toNavigator(kNavSetSeek, seekMode_, 0);
            break;
        case kCurrentVp:
            setNormal(id);
            toNavigator(kNavReturnToVp, 0, 0);
            break;
        case kVpList: setNormal(id); break;
        case kPrevVp:
        case kNextVp:
            setNormal(id);
            toNavigator(id == kPrevVp ? kNavPrevVp : kNavNextVp, 0, 0);
            break;
        case kStraighten:
            setNormal(id);
            toNavigator(kNavStraighten, 0, 0);
            break;
        case kPrefs:
            setNormal(id);
            // Drawn before the preferences are opened, so the button does not stay in its pressed
            // look meanwhile.
            drawItem(id, true);
            editPreferences(-1);
            break;
        case kHelp:
        case kLogo:
            setNormal(id);
            toNavigator(id == kHelp ? kNavShowHelp : kNavShowHome, 0, 0);
            break;
        case kErrorLeft:
        case kErrorRight:
        case kWarningLeft:
        case kWarningRight:
            setNormal(id);
            handle(kReqShowConsole, 1, 0);
            // Clicking the indicator stops the blinking but does not itself remove the marks; that
            // is left to clearIndicator().
            stopBlinking();
            break;
        case kMinimise:
            setMinimised(!minimised_);
            // The stored switch has the opposite sense of minimised_, which setMinimised() has
            // just updated.
            storeSwitch("PANEL_MAXIMIZED", !minimised_);
            break;
        case kShowLabels:
        case kHideLabels:
            labelsShown_ = id == kShowLabels;
            applyRowItems();
            storeSwitch("PANEL_LABELS", labelsShown_);
            layout();
            redraw();
            viewLayout();
            break;
        case kShowHelpRow:
        case kHideHelpRow:
            helpShown_ = id == kShowHelpRow;
            applyRowItems();
            storeSwitch("PANEL_HELPLINE", helpShown_);
            layout();
            redraw();
            viewLayout();
            break;
        default: setNormal(id); break;
    }
}

void YpControlPanel::onDoubleClick(int x, int y) {
    ignoreNextUp_ = true;
    const int id = itemAt(x, y);
    // A double click on seek toggles between perpetual and off. A one-shot seek left by the first
    // click therefore turns into a perpetual one.
    if (id == kSeek && items_[kSeek].kind != kDisabled) {
        seekMode_ = seekMode_ == kSeekPerpetual ? kSeekOff : kSeekPerpetual;
        applySeekLook();
        drawItem(kSeek, true);
        toNavigator(kNavSetSeek, seekMode_, 0);
        return;
    }
    // Elsewhere the second click counts as a full press and release, so quick clicks on a button
    // such as kNextVp each take effect.
    onButtonDown(x, y);
    buttonDown_ = false;
    endPress(x, y);
}

void YpControlPanel::onMouseLeave() {
    // While a button is held the press goes on outside the window, and its look and rows are
    // settled by endPress().
    if (buttonDown_) return;
    if (hovered_ >= 0) {
        items_[hovered_].state = restingLook(items_[hovered_]);
        drawItem(hovered_, true);
    }
    hovered_ = -1;
    if (overLogo_) {
        overLogo_ = false;
        applyCursor(9);
    }
    clearRows();
}

std::vector<YpControlPanel::MenuEntry> YpControlPanel::viewpointMenu(
    const std::vector<std::string>& names, int current) {
    std::vector<MenuEntry> entries;
    entries.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        entries.push_back(
            {kMenuFirstId + int(i), names[i], int(i) == current, i > 0 && i % 25 == 0});
    return entries;
}

int YpControlPanel::showViewpointMenu(int x, int y) {
    std::vector<std::string> names;
    int current = -1;
    getViewpointList(names, current);
    if (names.empty()) return 0;
    const int chosen = trackViewpointMenu(names, current, x, y);
    // A result below kMenuFirstId means nothing was chosen. The function then returns 0, as it
    // does for an empty list.
    if (chosen < kMenuFirstId) return 0;
    toNavigator(kNavGotoVp, chosen - kMenuFirstId, 0);
    return chosen;
}

// ---- drag feedback

void YpControlPanel::beginDragFeedback(int x, int y) {
    if (seekMode_ == kSeekOneShot || dragFeedback_ == 0 || noneViewer_ || pointingSensorActive())
        return;
    // The manager thread redraws the marks from fb_ under the frame lock.
    if (view_) view_->lockFrame();
    fb_ = Feedback();
    fb_.active = true;
    // Nothing is drawn yet: the crosshair waits for the first updateDragFeedback(), so a click
    // without movement leaves no mark.
    fb_.crosshairPending = true;
    fb_.x0 = fb_.x1 = x;
    fb_.y0 = fb_.y1 = y;
    if (view_) view_->unlockFrame();
}

bool YpControlPanel::feedbackLineWanted() const {
    // The line needs dragFeedback_ to be 2 and the walk or pan mode of the movement set; other
    // nonzero values give the crosshair alone.
    return dragFeedback_ == 2 && controlSet_ == 0 &&
           (movementMode_ == kWalk || movementMode_ == kPanMode);
}

void YpControlPanel::updateDragFeedback(int x, int y) {
    if (!fb_.active) return;
    if (view_) view_->lockFrame();
    if (fb_.crosshairPending) {
        fb_.crosshairPending = false;
        fb_.crosshairDrawn = true;
        toggleCrosshair(fb_.x0, fb_.y0);
    }
    if (feedbackLineWanted()) {
        // Toggling the same line twice removes it, so the old line must be toggled with its exact
        // old end point before x1 and y1 are updated below.
        if (fb_.lineDrawn) toggleLine(fb_.x0, fb_.y0, fb_.x1, fb_.y1);
        toggleLine(fb_.x0, fb_.y0, x, y);
        fb_.lineDrawn = true;
    }
    fb_.x1 = x;
    fb_.y1 = y;
    fb_.moved = true;
    if (view_) view_->unlockFrame();
}

void YpControlPanel::endDragFeedback() {
    if (!fb_.active) return;
    if (view_) view_->lockFrame();
    // Only marks that were really drawn are toggled; toggling one that is not there would paint it
    // and leave it behind.
    if (fb_.lineDrawn) toggleLine(fb_.x0, fb_.y0, fb_.x1, fb_.y1);
    if (fb_.crosshairDrawn) toggleCrosshair(fb_.x0, fb_.y0);
    fb_ = Feedback();
    if (view_) view_->unlockFrame();
}

// Called inside the view's frame lock after a new frame replaced the old
// picture and with it the toggled marks.
void YpControlPanel::redrawDragFeedback() {
    if (!fb_.active) return;
    // Here the toggles draw rather than erase, as the new frame holds no marks. The flags stay
    // set, so the next update or end still removes them correctly.
    if (fb_.crosshairDrawn) toggleCrosshair(fb_.x0, fb_.y0);
    if (fb_.lineDrawn) toggleLine(fb_.x0, fb_.y0, fb_.x1, fb_.y1);
}
