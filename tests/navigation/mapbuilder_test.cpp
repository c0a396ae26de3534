// The position view block: its outputs, its extern inputs, its saved map state and its dialog.
#include "support/editorfixture.h"

#include "blocktypetable.h"
#include "mapbuilder.h"
#include "mapbuilderdialog.h"
#include "mapview.h"
#include "pathdriver.h"
#include "pathdriverdialog.h"
#include "robotview.h"
#include "robotviewcircle.h"
#include "tvmapbuilderview.h"

#include "nodes/slots/dataslot.h"

#include <QFile>
#include <QImage>
#include <QSpinBox>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Tests the position view block in the editor: its slots, saved parameters and dialog, and the
// path driver's dialog beside it. Inputs are set on the slots, one cycle carries them through the
// block, and the outputs are read on the right side. The dialog's map shows the block's model, so
// a figure moved there changes the outputs of the next cycle. The zoom of an open dialog stays
// with its view until the block is saved or the dialog closes.
class MapBuilderTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        registerBlockTypes();
        block = static_cast<MapBuilder*>(add(43, {390, 300}));
    }
    // If the block has no dialog, the cast passes the null on to the caller.
    MapBuilderDialog* openDialog()
    {
        block->showDialog(state->getDialogView(), false);
        return static_cast<MapBuilderDialog*>(block->dialog());
    }
    // Gives an input its value without a connection, through parameter 0 of scale function 1. The
    // side and index must name a DataSlot, as the cast gives null for any other kind.
    static void setInput(Node* node, SlotPosition_t::slotposition_t side, unsigned i, float v)
    {
        auto* slot = dynamic_cast<DataSlot*>(node->getSlot(side, i));
        slot->setScaleFunction(1);
        slot->setParameter(0, v);
    }
    // The order matters: only after all three calls do the outputs answer to inputs set just
    // before.
    void cycle()
    {
        block->read();
        block->step();
        block->write();
    }
    float output(unsigned i) const { return block->getSlot(SlotPosition_t::RIGHT, i)->toValueSlot()->getFloat(); }

    MapBuilder* block = nullptr;
};

TEST_F(MapBuilderTest, NewBlockOutputsTheOriginAndShowsTheMapAtItsDefaults)
{
    cycle();
    EXPECT_EQ(output(0), 0.0f);
    EXPECT_EQ(output(1), 0.0f);
    EXPECT_EQ(output(2), 0.0f);
    const QMap<QString, QString> saved = block->saveParams();
    EXPECT_EQ(saved.value("contentsX"), "450");
    EXPECT_EQ(saved.value("contentsY"), "450");
    EXPECT_EQ(saved.value("zoom"), "100");
    // The twelve are the model's six pose values, the background with its two offsets, the two
    // contents positions and the zoom.
    EXPECT_EQ(saved.size(), 12);
}

TEST_F(MapBuilderTest, ExternInputsSetThePoseOnlyWhileExternSetIsTrue)
{
    setInput(block, SlotPosition_t::LEFT, 0, 10);
    setInput(block, SlotPosition_t::LEFT, 1, 20);
    setInput(block, SlotPosition_t::LEFT, 2, 30);
    setInput(block, SlotPosition_t::TOP, 0, 111.5f);
    setInput(block, SlotPosition_t::TOP, 1, -222);
    setInput(block, SlotPosition_t::TOP, 2, 45);
    // The switch counts as true from 0.5 on, so 0.49 leaves the pose at the origin. With no dialog
    // open, no map truncates the pose, and 111.5 keeps its fraction.
    const std::pair<float, float> cases[] = {{0.49f, 0.0f}, {0.5f, 111.5f}, {1.0f, 111.5f}};
    for (const auto& [externSet, x] : cases) {
        // Clears what the case before left in the model, so that 111.5 can only come from this
        // cycle's extern input.
        block->model()->setVirtualRobotPose(0, 0, 0);
        setInput(block, SlotPosition_t::LEFT, 3, externSet);
        cycle();
        EXPECT_EQ(output(0), x) << externSet;
    }
    double rx, ry, rphi;
    block->model()->robotPose(&rx, &ry, &rphi);
    // The left inputs arrive in the model as the robot's actual pose, apart from the set pose that
    // the extern inputs write.
    EXPECT_EQ(rx, 10.0);
    EXPECT_EQ(rphi, 30.0);
}

// The picture is read when the project loads: a FIFO must not hold the load up until a writer
// comes, nor a device keep it reading. Only a regular file gives a picture, whatever its name.
TEST_F(MapBuilderTest, BackgroundComesOnlyFromARegularFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.png");
    // Mode 0600 lets the owner read the FIFO, so an empty picture does not come from a refused
    // permission.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QImage red(8, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The suffix names no image format, so it must be passed to save, and loading has to go by the
    // content.
    const QString picture = dir.filePath("picture.data");
    ASSERT_TRUE(red.save(picture, "PNG"));
    const struct
    {
        QString file;
        QSize size;
    } cases[] = {{fifo, {0, 0}}, {"/dev/zero", {0, 0}}, {dir.path(), {0, 0}}, {picture, {8, 4}}};
    for (const auto& c : cases) {
        block->setParams({{"background", c.file}});
        EXPECT_EQ(block->background().size(), c.size) << c.file.toStdString();
    }
}

TEST_F(MapBuilderTest, UnusableZoomFromAFileShowsTheMapAtHundred)
{
    // A missing, unreadable, zero, negative or infinite zoom gives 100. A usable number outside
    // the range is brought to its nearest end instead: 5 becomes 10 and 1e9 becomes 400.
    const std::pair<const char*, double> cases[] = {{nullptr, 100}, {"", 100},    {"abc", 100}, {"0", 100},
                                                    {"-20", 100},   {"inf", 100}, {"150", 150}, {"155.5", 155.5},
                                                    {"5", 10},      {"1e9", 400}};
    for (const auto& [text, zoom] : cases) {
        QMap<QString, QString> params;
        // A null text leaves the key out altogether, which is a different case from an empty
        // value.
        if (text)
            params.insert("zoom", QString::fromLatin1(text));
        block->setParams(params);
        EXPECT_EQ(block->zoom(), zoom) << (text ? text : "(missing)");
    }
}

TEST_F(MapBuilderTest, DialogShowsTheBlocksZoomAndHandsItBackOnSaveAndClose)
{
    block->setParams({{"zoom", "155.5"}, {"contentsX", "300"}, {"contentsY", "350"}, {"background", "/no/such.png"}});
    MapBuilderDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->view(), nullptr);
    // The box holds whole percents and shows 155, but filling it must not push that back into the
    // view, which keeps 155.5.
    EXPECT_EQ(dialog->zoomBox()->value(), 155);
    EXPECT_EQ(dialog->view()->zoom(), 155.5);
    EXPECT_EQ(dialog->view()->mapView()->background().toImage().pixel(10, 10), QColor(Qt::white).rgb())
        << "a missing picture leaves the map white";
    // From here on, an edited state could only come from the zoom change below.
    state->clearEdited();

    dialog->zoomBox()->setValue(200);
    EXPECT_EQ(block->zoom(), 155.5) << "the block learns the zoom only on saving or closing";
    EXPECT_FALSE(state->isEdited());
    // Saving asks the open dialog for its zoom first, so 200 is written although the block still
    // held 155.5 a moment ago.
    EXPECT_EQ(block->saveParams().value("zoom"), "200");
    dialog->zoomBox()->setValue(50);
    dialog->close();
    EXPECT_EQ(block->zoom(), 50.0);
}

TEST_F(MapBuilderTest, DraggedSetPoseReachesTheOutputs)
{
    MapBuilderDialog* dialog = openDialog();
    ASSERT_NE(dialog->view(), nullptr);
    MapView* map = dialog->view()->mapView();
    // The step is in canvas pixels: 25 up the screen is +25 in world y. The move reaches the model
    // directly, so no events need to run before the cycle.
    map->virtualRobotFigure()->moveBy(QPoint(40, -25));
    cycle();
    EXPECT_EQ(output(0), 40.0f);
    EXPECT_EQ(output(1), 25.0f);
}

TEST_F(MapBuilderTest, PathDriverDialogShowsSettingsAndStoresChanges)
{
    auto* driver = static_cast<PathDriver*>(add(47, {390, 500}));
    driver->setParams({{"kp", "2000"}});
    driver->showDialog(state->getDialogView(), false);
    auto* dialog = static_cast<PathDriverDialog*>(driver->dialog());
    ASSERT_NE(dialog, nullptr);
    // The boxes are found by object name, so renaming one in the dialog breaks this lookup.
    auto* kp = dialog->findChild<QSpinBox*>("kp");
    auto* vmax = dialog->findChild<QSpinBox*>("vmax");
    ASSERT_NE(kp, nullptr);
    ASSERT_NE(vmax, nullptr);
    // 2000 lies above the top of the box, which therefore shows 1.000. That limited value must not
    // be written back over the setting.
    EXPECT_EQ(kp->text(), "1.000");
    EXPECT_EQ(driver->settings().kp, 2000) << "showing the box changes nothing";
    EXPECT_EQ(vmax->value(), 400);
    state->clearEdited();
    // Unlike the map's zoom, a changed coefficient goes to the block at once and marks the project
    // as edited.
    kp->setValue(750);
    EXPECT_EQ(driver->settings().kp, 750);
    EXPECT_TRUE(state->isEdited());
}

} // namespace
