// Every change a person makes through a block's dialog to what the program file keeps shows as an
// edit and is saved, also when the dialog came open with the file: Save writes only an edited
// program, and closing asks only about one.
#include "support/controls.h"
#include "support/placeblock.h"
#include "support/waitfor.h"
#include "support/windowfixture.h"

#include "blocks/basicmath.h"
#include "blocks/basicmath2.h"
#include "blocks/counter.h"
#include "blocks/globalvariable_in.h"
#include "blocks/scope/channelpushbutton.h"
#include "blocks/scope/scope.h"
#include "blocks/scope/scopedialog.h"
#include "blocks/siggen.h"
#include "blocks/slider.h"
#include "blocks/smooth.h"
#include "blocks/transferfunction/transferfunction.h"
#include "blocks/transferfunction/transferfunctiondialogdraw.h"
#include "blocks/valuemultiplexer.h"
#include "blocks/valuewriter.h"
#include "blocks/vectorconst.h"
#include "blocktypetable.h"
#include "camera.h"
#include "dialogview.h"
#include "linedetector.h"
#include "mapbuilder.h"
#include "mapview.h"
#include "motor.h"
#include "nodedialog.h"
#include "nstar.h"
#include "opcanaloginput.h"
#include "pathdriver.h"
#include "relay.h"
#include "robotview.h"
#include "robotviewcircle.h"
#include "segextractor.h"
#include "segment.h"
#include "segmenter.h"
#include "support/blockdialog.h"
#include "tvmapbuilderview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

#include <functional>

namespace {

// The n-th control of a kind on a page, in the order the dialog built them.
template <typename T>
T* control(NodeDialog* dialog, int n = 0, int page = 0)
{
    // A missing page gives an empty list, so it ends in the same reported failure as a number that
    // is too high. The numbers in the table below depend on the order of the controls, so a
    // control added to a dialog can shift them.
    QWidget* shown = dialog->page(page);
    QList<T*> all = shown ? shown->findChildren<T*>() : QList<T*>();
    // A number box's own text field is part of the box, not a field of the page.
    all.removeIf([](T* w) { return qobject_cast<QAbstractSpinBox*>(w->parentWidget()); });
    if (n >= all.size()) {
        // The failure is recorded without stopping the test, and the caller gets null. The click
        // and drag helpers below accept null and do nothing.
        ADD_FAILURE() << "no control " << n << " of its kind";
        return nullptr;
    }
    return all.at(n);
}

// Counts only buttons whose text matches, because n is lowered after the text comparison has
// succeeded. With n = 1 the first "Apply" brings n to 0 and the second one is returned.
QPushButton* buttonWithText(NodeDialog* dialog, const QString& text, int n = 0)
{
    for (QPushButton* button : dialog->page(0)->findChildren<QPushButton*>()) {
        if (button->text() == text && n-- == 0)
            return button;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

void click(QAbstractButton* button)
{
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
}

// A click on the groove near the slider's far end: one page step up.
void clickSliderEnd(QSlider* slider)
{
    if (slider)
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 3, slider->height() / 2));
}

// A press on the figure's disc, a drag and a release, as a person moves the set pose.
void dragSetPose(NodeDialog* dialog)
{
    auto* map = control<TVMapBuilderView>(dialog);
    if (!map)
        return;
    MapView* view = map->mapView();
    // The figure's place is known in scene coordinates, while mouse events go to the viewport, so
    // the centre of the disc is converted first.
    const QPoint from = view->mapFromScene(view->virtualRobotFigure()->circle()->sceneBoundingRect().center());
    // In a helper, ASSERT leaves only the helper. The calling test goes on and also reports that
    // the value did not change.
    ASSERT_TRUE(view->viewport()->rect().contains(from)) << "the set pose lies outside the shown map";
    QTest::mouseMove(view->viewport(), from);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view->viewport(), from + QPoint(12, 6));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, from + QPoint(12, 6));
}

// The second point of the curve dragged upwards.
void dragCurvePoint(NodeDialog* dialog)
{
    auto* draw = control<TransferFunctionDialogDraw>(dialog);
    if (!draw)
        return;
    // The pixel is worked out from the curve value (1, 1), so the press hits that point at
    // whatever size the widget has.
    const QPoint from = draw->value2pixel(Point(1, 1));
    QTest::mousePress(draw, Qt::LeftButton, {}, from);
    QTest::mouseMove(draw, from + QPoint(0, 15));
    QTest::mouseRelease(draw, Qt::LeftButton, {}, from + QPoint(0, 15));
}

// Used as a prepare step, so the classes are in the block before its dialog is built. Red is
// appended before blue, and the two segmenter cases rely on that order.
void twoClasses(StateNode* block)
{
    auto* segmenter = static_cast<Segmenter*>(block);
    segmenter->setParams({{"editSegmentsShown", "1"}});
    for (const char* name : {"red", "blue"}) {
        kiv::Segment cls;
        cls.setName(name);
        segmenter->appendClass(cls);
    }
}

void clickClassRow(NodeDialog* dialog, int row)
{
    auto* list = control<QListWidget>(dialog);
    // List items are no widgets of their own, so the click goes to the viewport at the centre of
    // the row's rectangle. A row beyond the end is not clicked.
    if (list && row < list->count())
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// One case of the table. prepare works on the fresh block before its dialog opens and the file is
// written; change works on the dialog that opened with the loaded file. kept is a regular
// expression whose first group is the setting to compare, and what names the case in failure
// messages.
struct DialogEdit
{
    const char* what;
    unsigned short mainType;
    std::function<void(StateNode*)> prepare;
    std::function<void(NodeDialog*)> change;
    // Captures the setting in the file.
    QString kept;
};

// Takes the first match in the file, so the robot channel case, whose pattern accepts any
// parameter name, reads the block's first parameter found there. A setting that is absent gives a
// fixed text: one that first appears through the change counts as changed, and one absent both
// times fails the comparison.
std::string keptValue(const QByteArray& file, const QString& kept)
{
    const QRegularExpressionMatch m = QRegularExpression(kept).match(QString::fromUtf8(file));
    return m.hasMatch() ? m.captured(1).toStdString() : "(not in the file)";
}

QString param(const char* key)
{
    // The key goes into the pattern unescaped, so it must hold no characters special to regular
    // expressions. The group stops at the next tag.
    return QStringLiteral("<param name=\"%1\">([^<]*)</param>").arg(QLatin1String(key));
}

// Each change has to leave a value other than the one the prepared block wrote to the file. If a
// block's default becomes the value typed or chosen here, its case fails although the dialog
// works, and needs another value.
QList<DialogEdit> dialogEdits()
{
    const auto none = [](StateNode*) {};
    return {
        {"counter: reset on start", Counter::descriptor().getMainType(), none,
         [](NodeDialog* d) { clickIndicator(control<QCheckBox>(d, 2)); }, param("resetOnStart")},
        {"channel count", ValueMultiplexer::descriptor().getMainType(), none,
         [](NodeDialog* d) { typeNumber(control<QSpinBox>(d), "5"); }, "nright=\"(\\d+)\""},
        {"input count", BasicMath2::descriptor().getMainType(), none,
         [](NodeDialog* d) { typeNumber(control<QSpinBox>(d), "4"); }, "nleft=\"(\\d+)\""},
        {"curve: a point typed", TransferFunction::descriptor().getMainType(), none,
         [](NodeDialog* d) {
             typeText(control<QLineEdit>(d, 1), "0.25");
             click(buttonWithText(d, "Apply"));
         },
         param("y0")},
        {"curve: the range", TransferFunction::descriptor().getMainType(), none,
         [](NodeDialog* d) {
             typeNumber(control<QSpinBox>(d, 2), "40");
             // Index 1 takes the second "Apply" of the page; the case above uses the first one,
             // for the typed point.
             click(buttonWithText(d, "Apply", 1));
         },
         param("xmax")},
        {"curve: a point dragged", TransferFunction::descriptor().getMainType(), none, dragCurvePoint, param("y1")},
        {"vector: coordinate system", VectorConst::descriptor().getMainType(), none,
         [](NodeDialog* d) { chooseItem(control<QComboBox>(d), "polar"); }, param("system")},
        {"vector: applied", VectorConst::descriptor().getMainType(), none,
         [](NodeDialog* d) {
             typeText(control<QLineEdit>(d), "3");
             click(buttonWithText(d, "Apply"));
         },
         param("x")},
        {"scope: a channel shown", Scope::descriptor().getMainType(), none,
         [](NodeDialog* d) {
             // Channel 0 is the one clicked because the setting compared is channelEnable0. The
             // cast gives null for a dialog of another type, and the button is then skipped.
             if (auto* scope = qobject_cast<ScopeDialog*>(d))
                 click(scope->channelButton(0));
             clickIndicator(control<QCheckBox>(d));
         },
         param("channelEnable0")},
        {"signal generator: amplitude", Siggen::descriptor().getMainType(), none,
         [](NodeDialog* d) { clickSliderEnd(control<QSlider>(d)); }, param("ampSliderValue")},
        {"slider: minimum", Slider::descriptor().getMainType(), none,
         [](NodeDialog* d) { typeNumber(control<QSpinBox>(d), "-50"); }, param("min")},
        {"smoothing depth", Smooth::descriptor().getMainType(), none,
         [](NodeDialog* d) { typeNumber(control<QSpinBox>(d), "7"); }, param("depth")},
        {"value writer: file", ValueWriter::descriptor().getMainType(), none,
         [](NodeDialog* d) { typeText(control<QLineEdit>(d), "values.txt"); }, param("filename")},
        {"global variable", GlobalVariable_In::descriptor().getMainType(), none,
         [](NodeDialog* d) { chooseItem(control<QComboBox>(d), "Global value 3"); }, param("current")},
        {"segmenter: class moved down", Segmenter::descriptor().getMainType(), twoClasses,
         [](NodeDialog* d) {
             // The row is clicked first so that the button has a class to act on. It is row 0,
             // since a class can move down only if another one lies below it.
             clickClassRow(d, 0);
             click(buttonWithText(d, "D"));
         },
         param("name1")},
        {"segmenter: class deleted", Segmenter::descriptor().getMainType(), twoClasses,
         [](NodeDialog* d) {
             clickClassRow(d, 1);
             click(buttonWithText(d, "<-"));
         },
         param("numberSegments")},
        {"extractor: minimum area", SegExtractor::descriptor().getMainType(), none,
         [](NodeDialog* d) { typeNumber(control<QSpinBox>(d), "500"); }, param("minSegmentArea")},
        {"extractor: class", SegExtractor::descriptor().getMainType(), none,
         [](NodeDialog* d) { chooseItem(control<QComboBox>(d), "2"); }, param("selectedSegment")},
        {"line detector: search height", LineDetector::descriptor().getMainType(), none,
         [](NodeDialog* d) { typeNumber(control<QSpinBox>(d), "9"); }, param("searchHeight")},
        {"camera: size", Camera::descriptor().getMainType(), none,
         [](NodeDialog* d) { chooseItem(control<QComboBox>(d, 1), "640x480"); }, param("imageSize")},
        {"camera: colour format", Camera::descriptor().getMainType(), none,
         [](NodeDialog* d) { chooseItem(control<QComboBox>(d), "HSV"); }, param("colorFormat")},
        {"robot channel", Relay::descriptor().getMainType(), none,
         [](NodeDialog* d) { chooseItem(control<QComboBox>(d), "Rel 1"); }, "<param name=\"[^\"]+\">([^<]*)</param>"},
        {"motor: number", Motor::descriptor().getMainType(), none,
         [](NodeDialog* d) { chooseItem(control<QComboBox>(d), "Motor 2"); }, param("motor")},
        {"motor: gain", Motor::descriptor().getMainType(),
         [](StateNode* b) {
             b->setParams({{"motor", "1"}});
         },
         [](NodeDialog* d) { clickSliderEnd(control<QSlider>(d)); }, param("kp")},
        {"NorthStar: origin", NStar::descriptor().getMainType(),
         [](StateNode* b) {
             // The origin starts at 100, so pressing the button passes only if it leaves a
             // different number there.
             b->setParams({{"originX", "100"}});
         },
         [](NodeDialog* d) { click(control<QPushButton>(d)); }, param("originX")},
        {"position view: set pose", MapBuilder::descriptor().getMainType(), none, dragSetPose,
         param("TVMapBuilder_virtualRobotX")},
        {"path driver", PathDriver::descriptor().getMainType(), none,
         [](NodeDialog* d) { typeNumber(control<QSpinBox>(d), "300"); }, param("vmax")},
        {"OPC port", OPCAnalogInput::descriptor().getMainType(), none,
         [](NodeDialog* d) { chooseItem(control<QComboBox>(d), "AI Port: 2"); }, param("port")},
        {"sub-type", BasicMath::descriptor().getMainType(), none,
         [](NodeDialog* d) { chooseItem(d->subTypeSelector(), d->subTypeSelector()->itemText(1)); },
         "subtype=\"(\\d+)\""},
        {"settings page: active", BasicMath::descriptor().getMainType(), none,
         [](NodeDialog* d) {
             // The page is brought to the front before its check box is clicked, and control is
             // given page 2 as well, since it searches page 0 by default.
             showPage(d, 2);
             clickIndicator(control<QCheckBox>(d, 0, 2));
         },
         "active=\"(\\d)\""},
    };
}

// Holds the temporary file that each case writes, loads and saves again. All cases of the table
// share this one file name and one window, so a case has to close its program before the next one
// begins.
class DialogEditTest : public EditingWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        fileName = dir.filePath(QStringLiteral("edit.tsn"));
        EditingWindowFixture::SetUp();
        showWindow(QSize(1200, 950));
    }

    // Writes a program of one block, prepared, with its dialog open; the block's id.
    unsigned writeProgram(const DialogEdit& edit)
    {
        State* draft = newProgram();
        StateNode* block = placeBlock(draft, edit.mainType, {200, 100});
        edit.prepare(block);
        // The dialog is opened before the program is turned into XML, so the file records it as
        // open and loading brings it up again.
        block->showDialog(draft->getDialogView(), false);
        // The id is read while the draft still exists. The test finds the loaded block by it, as
        // the draft's own block cannot be used once the draft is removed.
        const unsigned id = block->getId();
        QFile file(fileName);
        // EXPECT is used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(draft->toXml()) > 0);
        file.close();
        // Closing an edited program asks a question, and nobody would answer it here, so the mark
        // is cleared first.
        draft->clearEdited();
        EXPECT_TRUE(window->removeState(draft));
        return id;
    }
    QByteArray saved() const
    {
        QFile file(fileName);
        // A file that cannot be opened reads as empty, which keptValue then reports as not in the
        // file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString fileName;
};

TEST_F(DialogEditTest, EveryChangeThroughADialogOpenedWithTheFileIsAnEditAndIsSaved)
{
    for (const DialogEdit& edit : dialogEdits()) {
        // Adds the case's name to each failure within this round of the loop, including those from
        // the helpers.
        SCOPED_TRACE(edit.what);
        const unsigned id = writeProgram(edit);
        // The starting value is read from the written file, before loading, so it is what the
        // program was saved with and not what the dialog shows.
        const std::string before = keptValue(saved(), edit.kept);
        ASSERT_EQ(window->load(fileName), 0);
        auto* program = static_cast<State*>(window->currentSheet());
        auto* block = static_cast<StateNode*>(program->findNode(id));
        ASSERT_NE(block, nullptr);
        auto* dialog = qobject_cast<NodeDialog*>(block->dialog());
        ASSERT_NE(dialog, nullptr) << "the dialog opens with the file\n" << saved().toStdString();
        ASSERT_TRUE(TestWait::windowExposed(dialog));
        // Events still queued from loading are delivered first, so that a late one cannot mark the
        // program after the check below. Opening a file with its dialog must not count as an edit
        // by itself.
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(shownTabs(*window), "edit");

        edit.change(dialog);
        QCoreApplication::sendPostedEvents();
        // Read from the program's XML and not from the control, so a change that stays in the
        // dialog without reaching the block is noticed.
        const std::string changed = keptValue(program->toXml(), edit.kept);
        EXPECT_NE(changed, before) << "the change reached the block";
        EXPECT_EQ(shownTabs(*window), "edit*");
        // Saved with the keyboard, as a person does. The file is compared with the value after the
        // change, so a save skipped for want of the edited mark leaves the old value and fails.
        pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(keptValue(saved(), edit.kept), changed);

        // A case that failed above may still be marked as edited. Clearing the mark lets the
        // program close without a question, and the next case starts with it gone.
        program->clearEdited();
        ASSERT_TRUE(window->removeState(program));
    }
}

} // namespace
