// The camera block's dialog: the live picture through the hand-over, the colour format and the
// image size shared by every camera dialog.
#include "imageblockfixture.h"
#include "support/blockdialog.h"
#include "support/controls.h"

#include "camera.h"
#include "cameradialog.h"
#include "kivwidget.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

class CameraDialogTest : public ImageBlockTest
{
protected:
    CameraDialog* open(Camera* camera)
    {
        camera->showDialog(state->getDialogView(), false);
        auto* dialog = dynamic_cast<CameraDialog*>(camera->dialog());
        if (dialog)
            QCoreApplication::processEvents();
        return dialog;
    }
};

TEST_F(CameraDialogTest, ShowsTheNewestFrameAndGivesEveryImageBack)
{
    auto* camera = addBlock<Camera>({100, 100});
    CameraDialog* dialog = open(camera);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->viewer(), nullptr);
    start();

    imageCycle(frame(200, 10, 20));
    ASSERT_TRUE(dialog->viewer()->hasImage());
    EXPECT_EQ(dialog->viewer()->image()->data()[0], 200);
    EXPECT_TRUE(dialog->zoomLabel()->text().endsWith(QStringLiteral(" %")))
        << dialog->zoomLabel()->text().toStdString();

    // Two frames before the GUI thread runs: only the newer is shown, the older is back.
    exchange.next = frame(1, 2, 3);
    state->imageStep();
    exchange.next = frame(4, 5, 6);
    state->imageStep();
    EXPECT_LE(cache.usedCount(), 3u); // the output's, the shown and the pending one
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->viewer()->image()->data()[0], 4);

    closeByBox(dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(camera->dialog(), nullptr);
    stop();
    state->reset();
    EXPECT_EQ(cache.usedCount(), 0u);
}

TEST_F(CameraDialogTest, ColourFormatMovesTheRegistrationWhileRunning)
{
    auto* camera = addBlock<Camera>({100, 100});
    CameraDialog* dialog = open(camera);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->colorBox()->count(), 4);
    EXPECT_EQ(dialog->colorBox()->currentText(), QStringLiteral("RGB"));
    start();
    chooseItem(dialog->colorBox(), "HLS");
    EXPECT_EQ(camera->colorFormat(), ColorFormat_t::HLS);
    EXPECT_EQ(center.getColorFormats(), QList{ColorFormat_t::HLS});
    stop();
    EXPECT_EQ(center.numRegisterdColorFormats(), 0);
}

// The size is the one camera's: a choice in one dialog reaches the camera centre and the other
// open dialog, while the blocks whose dialogs are closed keep their own copies.
TEST_F(CameraDialogTest, ImageSizeReachesTheCentreAndTheOtherDialog)
{
    auto* first = addBlock<Camera>({100, 100});
    auto* second = addBlock<Camera>({100, 200});
    auto* closed = addBlock<Camera>({100, 300});
    CameraDialog* one = open(first);
    CameraDialog* other = open(second);
    ASSERT_TRUE(one && other);
    QSignalSpy sent(&center, &CameraCenter::parameterChanged);

    chooseItem(one->sizeBox(), "640x480");
    EXPECT_EQ(center.parameters().imageSize, 1);
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(first->parameters().imageSize, 1);
    EXPECT_EQ(second->parameters().imageSize, 1);
    EXPECT_EQ(other->sizeBox()->currentText(), QStringLiteral("640x480"));
    EXPECT_EQ(closed->parameters().imageSize, 0);
}

} // namespace
