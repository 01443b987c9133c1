#include "FormHarness.h"

#include <QApplication>
#include <QStyle>

#include <iostream>

namespace ttt {
namespace {

using test::contrast;
using test::FormHarness;

// Run by theme_window.sh, in a process of its own, under a desktop's real platform theme set to
// its dark style: the style reaches the program, and the window a person plays on stays readable.
TEST(Theme, TheWindowStaysLightUnderTheDesktopsDarkStyle) {
    const QColor desktop = QGuiApplication::palette().color(QPalette::Window);
    ASSERT_LT(desktop.lightness(), 110) << "the desktop's dark style did not reach the program (window colour "
                                        << desktop.name().toStdString() << "): there is nothing to test";
    FormHarness h;
    h.play(1); // cell 111, then OK
    ASSERT_EQ(h.mark(1) + " / " + h.caption().substr(0, 10), "X / my move is");
    const QImage shot = h.form->grab().toImage();
    const double x = contrast(shot, h.box(1)), status = contrast(shot, h.label(4));
    std::cout << "style " << QApplication::style()->name().toStdString() << ", desktop window " << desktop.name().toStdString()
              << ": settled X " << x << " : 1 against its box, status " << status << " : 1 against the window\n";
    EXPECT_GE(x, 7.0) << "the settled X against its box";
    EXPECT_GE(status, 4.5) << "the status against the window";
}

} // namespace
} // namespace ttt
