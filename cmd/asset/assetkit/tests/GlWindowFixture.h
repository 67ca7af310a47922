#pragma once
// Drives the appearance dialogs' GL windows headless: a parent window on the
// harness, mouse input in window pixels (origin top left, as a user's) and
// the shown frame's pixels with the origin at the bottom left, as GL has it.

#include <assetkit/OpenGLWnd.h>
#include <gtest/gtest.h>
#include <platformui_testing/Harness.h>

#include <array>

class GlWindowFixture : public ::testing::Test {
protected:
    // A press, moves and a release at toolkit positions (origin bottom left).
    static void mouse(OpenGLWnd& w, plat::ui::MouseAction action, int x, int y) {
        plat::ui::MouseEvent e;
        e.action = action;
        e.at = {x, w.drawHeight() - 1 - y};
        w.userMouse(e);
    }
    static void press(OpenGLWnd& w, int x, int y) {
        mouse(w, plat::ui::MouseAction::LeftDown, x, y);
    }
    static void release(OpenGLWnd& w, int x, int y) {
        mouse(w, plat::ui::MouseAction::LeftUp, x, y);
    }
    static void move(OpenGLWnd& w, int x, int y) { mouse(w, plat::ui::MouseAction::Move, x, y); }
    static void click(OpenGLWnd& w, int x, int y) {
        press(w, x, y);
        release(w, x, y);
    }

    // The pixel of the last frame at (x, y) from the bottom left.
    static std::array<int, 3> pixel(const OpenGLWnd& w, int x, int y) {
        const plat::ui::Image frame = w.frame();
        const plat::ui::Colour c = frame.pixel(x, frame.height() - 1 - y);
        return {plat::ui::red(c), plat::ui::green(c), plat::ui::blue(c)};
    }
    static std::array<int, 3> background() {
        const SbColor b = OpenGLWnd::getSchemeBackgroundColor();
        return {int(b[0] * 255 + 0.5f), int(b[1] * 255 + 0.5f), int(b[2] * 255 + 0.5f)};
    }

    plat::ui::testing::Harness harness;
    plat::ui::Window parent;
};
