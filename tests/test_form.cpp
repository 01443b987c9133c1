/*
 * Checks the game window through the FormHarness fixture: each test builds a fresh harness,
 * sometimes over a temporary data file, drives it with cell clicks, button clicks and play(), then
 * inspects geometry, texts, fonts, focus order, accessibility strings and rendered colours.
 * Placement is gathered into one list of widget and rectangle pairs, which is checked both for
 * overlap and for staying fixed across resizes. The closing tests run the real event loop, so the
 * click that ends it is queued before exec is entered. The theme test is meaningful only in a
 * process whose desktop palette is already dark.
 */
#include "FormHarness.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QStyle>
#include <QTimer>

#include <iostream>

namespace ttt {
namespace {

using test::contrast;
using test::FormHarness;

// Reads the text a screen reader would get, by asking Qt's accessibility layer for the widget's
// interface and the requested text role.
QString said(QObject *o, QAccessible::Text what) { return QAccessible::queryAccessibleInterface(o)->text(what); }

TEST(Form, OpensReadyForTheFirstMoveWithItsIcon) {
    FormHarness h;
    ASSERT_EQ(h.form->loadError(), "");
    EXPECT_EQ(h.form->windowTitle(), "Form1");
    EXPECT_EQ(h.form->size(), QSize(729, 618)); // 10935 x 9270 twips
    EXPECT_GT(h.form->maximumSize().width(), 729) << "an ordinary frame can be resized";
    EXPECT_EQ(h.buttons(), "--SP");
    EXPECT_EQ(h.caption() + h.inks(), std::string(kCells, '.')) << "no caption, no marks";
    EXPECT_EQ(h.form->focusWidget(), h.box(1));
    const QImage icon = h.form->windowIcon().pixmap(48).toImage();
    EXPECT_TRUE(!icon.isNull() && icon.pixelColor(24, 24).alpha() != 0) << "no icon, or nothing to draw it";
}

TEST(Form, EveryControlStandsWhereDesignedAndStaysOnResize) {
    FormHarness h;
    std::vector<std::pair<QWidget *, QRect>> places = {
        {h.button(1), {456, 296, 137, 41}}, {h.button(2), {232, 296, 137, 41}}, {h.button(3), {248, 408, 121, 41}},
        {h.button(4), {248, 496, 113, 41}}, {h.label(4), {512, 416, 144, 104}},
    };
    // Frame tops in pixels; the third frame is 129 high instead of 121, as the rectangle built
    // below shows.
    const int tops[] = {8, 152, 288, 440};
    for (int i = 0; i < 4; ++i) {
        auto *frame = h.form->findChild<QGroupBox *>(QString("Frame%1").arg(i + 1));
        EXPECT_EQ(frame->title(), QStringList({"level 1", "level 2", "level3", "level4"})[i]);
        places.push_back({frame, {24, tops[i], 105, i == 2 ? 129 : 121}});
    }
    for (int k = 1; k <= kCells; ++k) { // (120 + 360 (column - 1), 240 + 360 (row - 1)) twips in its frame
        // Cell positions are relative to their frame: column 3, row 4 gives (8 + 48, 16 + 72) =
        // (56, 88).
        const CellPlace p = cellPlace(k);
        EXPECT_EQ(h.box(k)->parentWidget()->objectName(), QString("Frame%1").arg(p.level));
        EXPECT_EQ(h.box(k)->objectName(), QString("Text%1").arg(k + 2));
        places.push_back({h.box(k), {8 + 24 * (p.column - 1), 16 + 24 * (p.row - 1), 17, 19}});
    }
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(h.button(n)->text(), QStringList({"OK", "TAKE BACK", "SKIP MOVE", "STOP"})[n - 1]);
    // The instructions wrap inside the window, every word visible, clear of the controls below.
    QLabel *instructions = h.label(1);
    EXPECT_EQ(instructions->pos(), QPoint(200, 16));
    EXPECT_TRUE(h.form->rect().contains(instructions->geometry()));
    EXPECT_GT(instructions->heightForWidth(instructions->width()), 3 * instructions->fontMetrics().height()) << "it wraps";
    EXPECT_LE(instructions->heightForWidth(instructions->width()), instructions->height());
    places.push_back({instructions, instructions->geometry()});
    // Only pairs that both sit directly on the form are compared, because cells in different
    // frames share the same frame-local rectangles and would seem to overlap.
    for (auto [a, ra] : places)
        for (auto [b, rb] : places)
            EXPECT_TRUE(a == b || a->parent() != h.form.get() || b->parent() != h.form.get() || !ra.intersects(rb))
                << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
    // The list includes a size below the design, so positions must stay put even when the window
    // is smaller; qWait lets the resize events be handled before the check.
    for (QSize size : {QSize(729, 618), QSize(1000, 800), QSize(300, 200)}) {
        h.form->resize(size);
        QTest::qWait(10);
        for (auto [widget, rect] : places)
            EXPECT_EQ(widget->geometry(), rect) << widget->objectName().toStdString() << " at size " << size.width();
    }
}

TEST(Form, TextsFontsAndFocusOrder) {
    FormHarness h;
    const std::string text = kInstructions;
    // The length and the double spaces after sentences pin the instruction text to its exact
    // wording.
    EXPECT_EQ(text.size(), 658u);
    for (const char *part : {"board  consisting", "each.  The", "row.  Winning", "direction.  To", "space.  Then",
                             "error). To let", "column.)  (Note:", "space.  Anything"})
        EXPECT_NE(text.find(part), std::string::npos) << part;

    // "MS Sans Serif" at its sizes and weights, drawn in a metric-compatible stand-in; each set on the
    // widget, so that no desktop font reaches it (the frames' too, which the design leaves open).
    const std::tuple<QWidget *, double, QFont::Weight> fonts[] = {{h.label(1), 13.5, QFont::Normal}, {h.button(4), 13.5, QFont::Normal},
                                                                  {h.label(4), 18, QFont::Bold}, {h.box(1), 8.25, QFont::Bold},
                                                                  {h.box(1)->parentWidget(), 8.25, QFont::Normal}};
    for (auto [w, points, weight] : fonts)
        EXPECT_EQ(std::tuple(w->font().family(), QFontInfo(w->font()).family(), w->font().pointSizeF(), w->font().weight()),
                  std::tuple(QString("MS Sans Serif"), QString("Liberation Sans"), points, weight)) << w->objectName().toStdString();

    // The cells in order, then TAKE BACK, SKIP MOVE, STOP.
    QWidget *w = h.box(1);
    // The chain starts at cell 1 and must pass every cell in number order, then buttons 2 to 4; OK
    // (button 1) is not expected after the last cell.
    for (int k = 2; k <= kCells; ++k)
        EXPECT_EQ(w = w->nextInFocusChain(), h.box(k));
    for (int n = 2; n <= 4; ++n)
        EXPECT_EQ(w = w->nextInFocusChain(), h.button(n));

    // The longest message wraps within the status label.
    h.play(1);
    // play(1) has already taken cell 1, so clicking it again produces the illegal-move caption,
    // the longest message.
    h.clickCell(1);
    QLabel *status = h.label(4);
    ASSERT_EQ(h.caption(), "THAT MOVE IS ILLEGAL");
    EXPECT_GT(status->heightForWidth(status->width()), status->fontMetrics().height() * 3 / 2);
    EXPECT_LE(status->heightForWidth(status->width()), status->height());
}

TEST(Form, ScreenReadersHearNamesAndMarks) {
    // Only 22 and 43 are fallback cells, and the computer's reply after the user takes cell 31 is
    // expected to be 22.
    test::TempDataFile file(test::fallbackOnly({22, 43}));
    FormHarness h(file.path());
    EXPECT_EQ(said(h.box(31), QAccessible::Name) + ": " + said(h.box(31), QAccessible::Description), "level 2, row 4, column 3: empty");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(h.box(31))->role(), QAccessible::EditableText);
    QPushButton later; // made after the cells: their press action is theirs alone
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&later)->role(), QAccessible::Button);
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(said(h.button(n), QAccessible::Description).isEmpty());
    h.clickCell(31);
    EXPECT_EQ(said(h.box(31), QAccessible::Description), "X, your move, not yet confirmed");
    // The status label's accessible name carries the pending move as level, row and column digits:
    // cell 31 is level 2, row 4, column 3.
    EXPECT_EQ(said(h.label(4), QAccessible::Name), "your move 243");
    h.clickButton(1);
    EXPECT_EQ(said(h.box(31), QAccessible::Description), "X, yours");
    EXPECT_EQ(said(h.box(22), QAccessible::Value) + ": " + said(h.box(22), QAccessible::Description), "O: O, the computer's latest move");
}

TEST(Form, StopAndTheCloseBoxEndTheProgramWithStatusZero) {
    for (bool useStop : {true, false}) {
        FormHarness h;
        h.clickCell(5); // also while a move is pending
        // exec blocks until the program ends, so STOP or the close box is scheduled with a zero
        // delay to run inside the loop; both paths must return status 0.
        QTimer::singleShot(0, [&] { useStop ? h.clickButton(4) : (void)h.form->close(); });
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_FALSE(h.form->isVisible());
    }
}

// Run by theme_window.sh, in a process of its own, under a desktop's real platform theme set to
// its dark style: the style reaches the program, and the window a person plays on stays readable.
TEST(Theme, TheWindowStaysLightUnderTheDesktopsDarkStyle) {
    // Asserted rather than expected, so that a light desktop aborts the test instead of letting it
    // pass without checking anything; lightness runs from 0 to 255.
    const QColor desktop = QGuiApplication::palette().color(QPalette::Window);
    ASSERT_LT(desktop.lightness(), 110) << "the desktop's dark style did not reach the program (window colour "
                                        << desktop.name().toStdString() << "): there is nothing to test";
    FormHarness h;
    h.play(1); // cell 111, then OK
    ASSERT_EQ(h.mark(1) + " / " + h.caption().substr(0, 10), "X / my move is");
    const QImage shot = h.form->grab().toImage();
    // The thresholds that follow, 7:1 and 4.5:1, are the WCAG enhanced and minimum contrast
    // ratios.
    const double x = contrast(shot, h.box(1)), status = contrast(shot, h.label(4));
    std::cout << "style " << QApplication::style()->name().toStdString() << ", desktop window " << desktop.name().toStdString()
              << ": settled X " << x << " : 1 against its box, status " << status << " : 1 against the window\n";
    EXPECT_GE(x, 7.0) << "the settled X against its box";
    EXPECT_GE(status, 4.5) << "the status against the window";
}

} // namespace
} // namespace ttt
