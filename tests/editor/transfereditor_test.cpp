// The transfer function's editor, used with the mouse, the context menu and typed values.
#include "support/editorfixture.h"

#include "blocks/transferfunction/transferfunction.h"
#include "blocks/transferfunction/transferfunctiondialog.h"
#include "blocks/transferfunction/transferfunctiondialogdraw.h"
#include "support/menus.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

// Opens the dialog of a placed block and drives it by mouse and keyboard. Results are read from
// three places that must agree: the block's points and range, the dialog's row and boxes, and the
// drawing's selection. The drawing counts points from 0, the dialog's selector from 1.
class TransferEditor : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        block = static_cast<TransferFunction*>(add(26, {390, 300}));
        block->showDialog(state->getDialogView(), false);
        // The cast gives null for a missing dialog or one of another type, and the assertion then
        // keeps the test body from running.
        dialog = dynamic_cast<TransferFunctionDialog*>(block->dialog());
        ASSERT_NE(dialog, nullptr);
        // The size is fixed and its events handled before a test asks for pixels, because pixel
        // positions depend on the drawing's size.
        dialog->resize(400, 320);
        QCoreApplication::processEvents();
        draw = dialog->drawing();
        ASSERT_NE(draw, nullptr);
    }

    // Converts with the drawing's present range, so a pixel has to be worked out again once the
    // range has changed.
    QPoint pixel(float x, float y) const { return draw->value2pixel(Point(x, y)); }
    // Hides the press of EditorTest: here the position is in the drawing's own pixels, not on the
    // canvas. The same goes for moveTo.
    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(draw, b, {}, p); }
    // The press brings up the menu, which runs until its entry is chosen; then the button comes up.
    // Without the release the test library would hold the button down for every later test.
    void rightClick(QPoint p)
    {
        press(p, Qt::RightButton);
        QTest::mouseRelease(draw, Qt::RightButton, {}, p);
    }
    void moveTo(QPoint p)
    {
        // A drag move changes no button but reports the left one as held. It says so even after a
        // release, which the drag test relies on.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), draw->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                         {});
        QCoreApplication::sendEvent(draw, &move);
    }
    void typePoint(const QString& x, const QString& y)
    {
        // Selecting the old text first makes the typed keys replace it instead of adding to it.
        for (auto [edit, text] : {std::pair{dialog->xEdit(), x}, std::pair{dialog->yEdit(), y}}) {
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
        QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
    }
    // Takes the ends as x minimum, x maximum, y minimum, y maximum. The boxes may hold an
    // impossible range on the way; it is judged when the button is clicked.
    void typeRange(std::array<int, 4> ends)
    {
        for (int i = 0; i < 4; ++i)
            dialog->rangeBox(i)->setValue(ends[size_t(i)]);
        QTest::mouseClick(dialog->applyRangeButton(), Qt::LeftButton);
    }
    // The range the block holds. It is kept apart from boxes(), as the two can differ until the
    // next Apply.
    std::array<int, 4> range() const { return {block->xMin(), block->xMax(), block->yMin(), block->yMax()}; }
    std::array<int, 4> boxes() const
    {
        return {dialog->rangeBox(0)->value(), dialog->rangeBox(1)->value(), dialog->rangeBox(2)->value(),
                dialog->rangeBox(3)->value()};
    }
    // Reads the drawing's own pixmap, so the result does not depend on what is on the screen.
    QColor colourAt(QPoint p) const { return draw->pixmap().toImage().pixelColor(p); }

    TransferFunction* block = nullptr;
    TransferFunctionDialog* dialog = nullptr;
    TransferFunctionDialogDraw* draw = nullptr;
};

// A new block has the points (-1, -1) and (1, 1). The selected one is drawn green, the other red,
// and both buttons wait for an edit.
TEST_F(TransferEditor, NewEditorShowsTheFirstPointSelected)
{
    EXPECT_EQ(dialog->selector()->value(), 1);
    EXPECT_EQ(dialog->selector()->maximum(), 2);
    EXPECT_EQ(dialog->xEdit()->text(), "-1");
    EXPECT_EQ(dialog->yEdit()->text(), "-1");
    EXPECT_EQ(boxes(), (std::array{-2, 2, -2, 2}));
    EXPECT_FALSE(dialog->applyButton()->isEnabled());
    EXPECT_FALSE(dialog->applyRangeButton()->isEnabled());
    // Beside the centres, where the curve's lines do not pass.
    EXPECT_EQ(colourAt(pixel(-1, -1) + QPoint(2, 2)), QColor(Qt::green));
    EXPECT_EQ(colourAt(pixel(1, 1) + QPoint(2, 2)), QColor(Qt::red));
}

TEST_F(TransferEditor, ValuesAndPixelsOverTheRange)
{
    // This local drawing hides the fixture's. Its fixed size makes exact pixels possible whatever
    // the dialog's layout gives.
    TransferFunctionDialogDraw draw(nullptr, block, nullptr);
    draw.resize(220, 120);
    // Qt holds back the resize event of a widget that is not shown, so the drawing is refreshed by
    // hand.
    draw.refreshPixmap();
    const std::pair<Point, QPoint> toPixel[] = {
        {{-1, -1}, {60, 85}}, {{1, 1}, {160, 35}},   {{0, 0}, {110, 60}},
        {{-2, 2}, {10, 10}},  {{2, -2}, {210, 110}}, {{0.5f, 0.25f}, {135, 53}},
    };
    // The plot spans x 10 to 210 and y 10 to 110 for a range of 4 by 4, so a unit is 50 pixels
    // wide and 25 high. For (0.5, 0.25), x is 10 + 2.5 * 50 = 135 and y is 110 - 2.25 * 25 =
    // 53.75, cut to 53.
    for (const auto& [value, expected] : toPixel)
        EXPECT_EQ(draw.value2pixel(value), expected) << value.x << ", " << value.y;
    const std::pair<QPoint, Point> toValue[] = {
        {{60, 85}, {-1, -1}}, {{160, 35}, {1, 1}}, {{0, 0}, {-2.2f, 2.4f}}, {{116, 66}, {0.12f, -0.24f}}};
    // The way back is not limited to the range: pixel (0, 0) lies 10 pixels outside the plot,
    // giving -2 - 10 / 50 = -2.2 and 2 + 10 / 25 = 2.4.
    for (const auto& [pos, expected] : toValue) {
        const Point p = draw.pixel2value(pos);
        EXPECT_NEAR(p.x, expected.x, 1e-5f) << pos.x() << ", " << pos.y();
        EXPECT_NEAR(p.y, expected.y, 1e-5f) << pos.x() << ", " << pos.y();
    }
    // A file with no points gives the y range 0 .. 0: drawn as a span of 1, not divided by zero.
    block->setParams({{"count", "0"}});
    ASSERT_EQ(block->yMin(), block->yMax());
    EXPECT_EQ(draw.value2pixel(Point(1, 0)), QPoint(210, 110));
    // With the span taken as 1, the bottom of the plot is y 0 and its top is y 1.
    EXPECT_EQ(draw.pixel2value(QPoint(10, 10)).y, 1.0f);
}

// The point follows the pointer but stops at its neighbour's x and at the range; the row follows.
TEST_F(TransferEditor, DraggedPointStaysBetweenItsNeighboursAndInRange)
{
    press(pixel(1, 1));
    EXPECT_EQ(draw->selection(), 1);
    EXPECT_EQ(dialog->selector()->value(), 2);
    // Aims left of point 1, which sits at x -1, so x is held there while y still follows.
    moveTo(pixel(-1.8f, 0.5f));
    const Point p = block->points().at(1);
    EXPECT_EQ(p.x, -1.0f) << "stops at point 1's x";
    // The range is 4 high, so 4 divided by the plot's height is the value of one pixel.
    EXPECT_NEAR(p.y, 0.5f, 4.0f / float(draw->plotRect().height())) << "within a pixel of the pointer";
    EXPECT_EQ(dialog->xEdit()->text(), "-1");
    EXPECT_EQ(dialog->yEdit()->text(), QString::number(double(p.y), 'g', 6));
    // Eight pixels above the line of y = 2, outside the range.
    moveTo(pixel(1.5f, 2) - QPoint(0, 8));
    EXPECT_EQ(block->points().at(1).y, 2.0f) << "stops at the top of the range";
    EXPECT_EQ(dialog->yEdit()->text(), "2");
    QTest::mouseRelease(draw, Qt::LeftButton, {}, pixel(1.5f, 2));
    const Point kept = block->points().at(1);
    // The move still claims a held left button, so the drawing has to know from the release that
    // the drag is over.
    moveTo(pixel(0, 0));
    EXPECT_EQ(block->points().at(1), kept) << "no drag after the release";

    press(pixel(0, 0));
    EXPECT_EQ(draw->selection(), 1) << "a press on empty space changes nothing";
}

TEST_F(TransferEditor, ContextMenuAddsAndRemovesPoints)
{
    // In the margin left of the drawing area, at the height of y = 0.
    const QPoint margin(draw->plotRect().left() - 8, pixel(0, 0).y());
    chooseFromContextMenu([&] { rightClick(margin); }, "Add");
    ASSERT_EQ(block->numPoints(), 3);
    // The new point has the lowest x and goes to the front, as the points are kept in order of x.
    // Just below -2, it widens the range to the next whole number, -3.
    EXPECT_LT(block->points().at(0).x, -2.0f);
    EXPECT_EQ(block->xMin(), -3);
    EXPECT_EQ(dialog->rangeBox(0)->value(), -2) << "the boxes wait for the next Apply";
    EXPECT_EQ(draw->selection(), 0);
    EXPECT_EQ(dialog->selector()->maximum(), 3);
    EXPECT_EQ(dialog->selector()->value(), 1);

    // The pixel is worked out inside the call, after the range has grown. Removing (1, 1) leaves
    // the added point at index 0 and (-1, -1) at index 1.
    chooseFromContextMenu([&] { rightClick(pixel(1, 1)); }, "Remove");
    EXPECT_EQ(block->numPoints(), 2);
    EXPECT_EQ(block->points().at(1), Point(-1, -1));
    EXPECT_EQ(draw->selection(), 0);
    EXPECT_EQ(dialog->selector()->maximum(), 2);

    chooseFromContextMenu([&] { rightClick(pixel(-1, -1)); }, "Remove");
    EXPECT_EQ(block->numPoints(), 2) << "two points always stay";

    chooseFromContextMenu([&] { rightClick(pixel(1, -1)); }, "Cancel");
    EXPECT_EQ(draw->selection(), -1) << "a right click on empty space empties the selection";
    EXPECT_EQ(block->numPoints(), 2);
}

TEST_F(TransferEditor, TypedValuesKeepTheOrderAndWidenTheRange)
{
    struct Case
    {
        int point; // 1-based, as the row shows it
        QString x, y;
        Point stored;
        std::array<int, 4> range;
    };
    // The rows build on each other: the points and range one row leaves are where the next starts.
    // In the second row "abc" is no number, so y keeps the -1.5 of the first.
    const Case cases[] = {
        {1, "0.5", "-1.5", {0.5f, -1.5f}, {-2, 2, -2, 2}},
        {1, "3", "abc", {1, -1.5f}, {-2, 3, -2, 2}},       // stops at point 2's x; the range still widens
        {2, "0.7", "2.5", {1, 2.5f}, {-2, 3, -2, 3}},      // x stops at point 1's x
        {2, "4.2", "-3.5", {4.2f, -3.5f}, {-2, 5, -4, 3}}, // widened to whole numbers
    };
    for (const Case& c : cases) {
        // Picks the point first, because the typed values go to the selected one.
        dialog->selector()->setValue(c.point);
        typePoint(c.x, c.y);
        EXPECT_EQ(block->points().at(c.point - 1), c.stored) << c.x.toStdString() << " " << c.y.toStdString();
        // The row shows what was stored, not what was typed: after typing 3 in the second row it
        // reads 1.
        EXPECT_EQ(dialog->xEdit()->text(), QString::number(double(c.stored.x), 'g', 6));
        EXPECT_EQ(range(), c.range);
        EXPECT_EQ(boxes(), c.range);
        EXPECT_FALSE(dialog->applyButton()->isEnabled());
        EXPECT_FALSE(dialog->applyRangeButton()->isEnabled());
    }
}

TEST_F(TransferEditor, RangeIsWidenedToThePointsAndAnEmptyOneRefused)
{
    block->setParams({{"count", "2"}, {"x0", "0"}, {"y0", "0"}, {"x1", "5"}, {"y1", "1"}});
    // The point at x 5 lies outside the typed 0 to 1, so the maximum becomes 5.
    typeRange({0, 1, 0, 1});
    EXPECT_EQ(range(), (std::array{0, 5, 0, 1}));
    EXPECT_EQ(boxes(), (std::array{0, 5, 0, 1}));

    // The first has equal x ends, the second has its y ends reversed. One bad axis refuses the
    // whole range.
    for (std::array<int, 4> refused : {std::array{3, 3, 0, 1}, std::array{0, 5, 2, -4}}) {
        // Emptied so that the message found below comes from this round.
        status.texts.clear();
        typeRange(refused);
        EXPECT_EQ(range(), (std::array{0, 5, 0, 1}));
        EXPECT_EQ(boxes(), (std::array{0, 5, 0, 1})) << "the boxes show the range kept";
        EXPECT_FALSE(dialog->applyRangeButton()->isEnabled());
        ASSERT_FALSE(status.texts.isEmpty());
        EXPECT_EQ(status.texts.last(), "The range needs its minimum below its maximum.");
    }
}

TEST_F(TransferEditor, OfTwoEqualPointsTheFirstIsPicked)
{
    block->addPoint(Point(0.5f, 0.5f));
    block->addPoint(Point(0.5f, 0.5f));
    // The points went straight into the block, not through the editor, so the drawing is brought
    // up to date before the press.
    draw->refreshPixmap();
    press(pixel(0.5f, 0.5f));
    EXPECT_EQ(draw->selection(), 1);
    EXPECT_EQ(dialog->selector()->value(), 2);
    // The button is still down from the press when the selector moves on to the twin, index 2. The
    // move that follows must not pick again by position, or it would return to index 1.
    dialog->selector()->setValue(3);
    EXPECT_EQ(draw->selection(), 2);
    moveTo(pixel(0.5f, 0.5f));
    EXPECT_EQ(draw->selection(), 2) << "the drag holds the point it picked";
}
