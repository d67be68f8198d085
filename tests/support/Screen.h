#pragma once
// The screen a test's windows open on, and whether a control can be reached
// there. Qt's offscreen platform has one screen (800 x 600 unless told
// otherwise); ScreenSize gives it another size for as long as it lives.

#include <QSize>
#include <QWidget>
#include <gtest/gtest.h>

class ScreenSize {
public:
    explicit ScreenSize(QSize size);
    ~ScreenSize();
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

private:
    QSize previous_;
};

// The available area of the screen that window w is on.
QRect availableArea(const QWidget* w);

// Brings control w into view the way a user would (scrolling the scroll area
// its window shows its contents in, when there is one) and checks that a click
// at its centre would reach it: the point is on the screen's available area,
// inside every scroll area's viewport around w, and the window's widget there is w.
testing::AssertionResult reachable(QWidget* w);

// A mouse click at the centre of control w, sent to its window at that point
// (as the window system delivers a user's click), not to w itself.
void clickWhereShown(QWidget* w);
