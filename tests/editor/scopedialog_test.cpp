// The generator's and the scope's dialogs driven as a person does: sliders, panel buttons,
// channel and time panels, and panels that come back when the dialog or the program is reopened.
#include "support/editorfixture.h"

#include "blocks/scope/channelparams.h"
#include "blocks/scope/channelpushbutton.h"
#include "blocks/scope/plotter.h"
#include "blocks/scope/scope.h"
#include "blocks/scope/scopedialog.h"
#include "blocks/scope/timescale.h"
#include "blocks/siggen.h"
#include "blocks/siggendialog.h"
#include "support/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTranslator>

// Adds to the editor fixture what these tests share: opening a block's dialog by its concrete
// class, clicking a button, and reading a label on a page by its object name.
class BlockDialogTest : public EditorTest
{
protected:
    // The cast is unchecked, so the caller must name the dialog class that belongs to the block. A
    // null dialog comes back as null, which callers can assert on.
    template <typename Dialog>
    Dialog* open(StateNode* block)
    {
        block->showDialog(state->getDialogView(), false);
        // Clears the flag after opening, so a later isEdited() tells only of what the test did
        // from here on.
        state->clearEdited();
        return static_cast<Dialog*>(block->dialog());
    }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The found label is used without a check: the name must be that of a QLabel below the page,
    // or the test crashes instead of failing.
    static QString label(QWidget* page, const char* name) { return page->findChild<QLabel*>(name)->text(); }
};

// The pulse width slider counts steps whose length depends on the frequency, so each move of the
// frequency slider is checked for its effect on the width. Values are read from both the labels
// and the block's settings.
TEST_F(BlockDialogTest, GeneratorSlidersSetTheSignal)
{
    auto* gen = static_cast<Siggen*>(add(1, {390, 300}));
    auto* d = open<SiggenDialog>(gen);
    ASSERT_NE(d, nullptr);
    QWidget* page = d->page(0);
    EXPECT_EQ(label(page, "amp_lCDNumber"), "20");
    EXPECT_EQ(label(page, "freq_lCDNumber"), "0.5");
    EXPECT_EQ(label(page, "pw_lCDNumber"), "200");
    EXPECT_EQ(d->pwSlider()->minimum(), 1);
    EXPECT_EQ(d->pwSlider()->maximum(), 9);
    EXPECT_FALSE(state->isEdited()) << "building the page runs no slot";

    d->freqSlider()->setValue(3); // the same one step is 100 ms at 1 Hz
    EXPECT_EQ(label(page, "pw_lCDNumber"), "100");
    d->freqSlider()->setValue(0);
    // Nine steps give 9000, so one step is 1000 here against 100 at 1 Hz. Leaving the slider at
    // its maximum of 9 also sets up the next move, which has to pull it down.
    d->pwSlider()->setValue(9);
    EXPECT_EQ(gen->settings().pulseWidth, 9000u);
    d->freqSlider()->setValue(4); // at most 4 steps at 2 Hz
    // The slider falls from 9 to 4 without being touched, and the block follows: 4 steps of 100 ms
    // make 400. A fifth step would fill the whole 500 ms period of 2 Hz.
    EXPECT_EQ(d->pwSlider()->value(), 4);
    EXPECT_EQ(gen->settings().pulseWidth, 400u);
    d->ampSlider()->setValue(3);
    EXPECT_EQ(label(page, "amp_lCDNumber"), "1");
    EXPECT_TRUE(state->isEdited());

    // The item's text is taken from the selector itself, so the test holds in any language. It
    // relies on the items standing in the order of the enum.
    chooseItem(d->subTypeSelector(), d->subTypeSelector()->itemText(Siggen::SINE));
    EXPECT_FALSE(d->pwSlider()->isEnabled());
    EXPECT_FALSE(page->findChild<QLabel*>("pw_lCDNumber")->isEnabled());
    chooseItem(d->subTypeSelector(), d->subTypeSelector()->itemText(Siggen::SQUARE));
    EXPECT_TRUE(d->pwSlider()->isEnabled());

    // Here the type is set before the dialog exists, so the slider's state must come from the
    // block while the dialog is built, not from a change in the selector.
    auto* ramp = static_cast<Siggen*>(add(1, {390, 420}));
    ramp->setSubType(Siggen::RAMP);
    EXPECT_FALSE(open<SiggenDialog>(ramp)->pwSlider()->isEnabled());
}

TEST_F(BlockDialogTest, ScopePanelsKeepTheirOrderAndComeBack)
{
    auto* scope = static_cast<Scope*>(add(2, {390, 300}));
    auto* d = open<ScopeDialog>(scope);
    ASSERT_NE(d, nullptr);
    const QStringList fresh{"Ch1 >>", "Ch2 >>", "Ch3 >>", "Time >>"};
    EXPECT_EQ((QStringList{d->channelButton(0)->text(), d->channelButton(1)->text(), d->channelButton(2)->text(),
                           d->timeButton()->text()}),
              fresh);
    // isHidden() asks for the panel's own state, so the answer does not depend on whether the
    // windows around it are on screen.
    for (unsigned ch = 0; ch < 3; ++ch)
        EXPECT_TRUE(d->channelParams(ch)->isHidden());

    // The panels are opened out of order: channel 3, time, channel 1. The layout must still hold
    // them as channel 1, channel 3, time, at 1, 2 and 3, with the closed channel 2 taking no index
    // between them.
    click(d->channelButton(2));
    click(d->timeButton());
    click(d->channelButton(0));
    QHBoxLayout* row = d->pageLayout();
    EXPECT_EQ(row->indexOf(d->channelParams(0)), 1);
    EXPECT_EQ(row->indexOf(d->channelParams(2)), 2);
    EXPECT_EQ(row->indexOf(d->timeScale()), 3);
    EXPECT_EQ(d->channelButton(2)->text(), "Ch3 <<");
    EXPECT_EQ(d->timeButton()->text(), "Time <<");
    // Two clicks close the panel and open it again, so channel 1 is still open for the checks
    // after reopening.
    click(d->channelButton(0));
    click(d->channelButton(0));
    EXPECT_FALSE(state->isEdited()) << "showing panels changes no setting";

    d->close();
    // The closed dialog is deleted through a deferred delete, which is delivered here by hand. The
    // next open then builds a new dialog, so the open panels can only come back from what the
    // block keeps.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    d = open<ScopeDialog>(scope);
    EXPECT_FALSE(d->channelParams(0)->isHidden());
    EXPECT_TRUE(d->channelParams(1)->isHidden());
    EXPECT_FALSE(d->channelParams(2)->isHidden());
    EXPECT_FALSE(d->timeScale()->isHidden());

    auto* loaded = static_cast<Scope*>(add(2, {390, 420}));
    // The parameters go in before the dialog opens. Time at index 3 again means that both open
    // channel panels came along and stand before it.
    loaded->setParams(scope->saveParams());
    auto* again = open<ScopeDialog>(loaded);
    EXPECT_EQ(again->pageLayout()->indexOf(again->timeScale()), 3);
    EXPECT_EQ(again->channelButton(0)->text(), "Ch1 <<");
}

TEST_F(BlockDialogTest, ChannelPanelWritesTheBlock)
{
    auto* scope = static_cast<Scope*>(add(2, {390, 300}));
    auto* d = open<ScopeDialog>(scope);
    ChannelParams* panel = d->channelParams(0);
    EXPECT_EQ(panel->channelVisible->text(), "Channel 1");
    EXPECT_TRUE(panel->channelVisible->isChecked());
    EXPECT_EQ(panel->scaleY_Label->text(), "0.5 / YDiv");
    EXPECT_EQ(panel->trigger_pushButton->text(), "Off");
    EXPECT_TRUE(panel->tplusPb->isEnabled()) << "switching the channel on enables every widget";

    // Three clicks make one full round from Off, so the text ends where it began.
    const int modes[] = {Scope::RISING, Scope::FALLING, Scope::OFF};
    for (int mode : modes) {
        click(panel->trigger_pushButton);
        EXPECT_EQ(scope->channel(0).trigger, mode);
    }
    EXPECT_EQ(panel->trigger_pushButton->text(), "Off");
    // The mode is Off as it was at the start, yet the button is now grey: clicking through to Off
    // disables it, while switching the channel on enables it whatever the mode. The enabled state
    // therefore cannot be told from the mode alone.
    EXPECT_FALSE(panel->tplusPb->isEnabled());

    panel->channelVisible->setChecked(false);
    for (QWidget* w : panel->channelWidgets())
        EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(scope->channel(0).enable);
    panel->channelVisible->setChecked(true);
    for (QWidget* w : panel->channelWidgets())
        EXPECT_TRUE(w->isEnabled());

    for (int i = 0; i < 10; ++i)
        click(panel->yplusPb);
    // The comparison is exact. Adding 0.1f ten times to zero in float arithmetic would give
    // 1.0000001 and fail here.
    EXPECT_EQ(scope->channel(0).yOffset, 1.0f);
    scope->setScaleYIndex(0, 13);
    // Setting the index directly must not count, so the flag is cleared between it and the click.
    // The label still at 2000 shows that the click found no higher step.
    state->clearEdited();
    click(panel->plusPb);
    EXPECT_EQ(panel->scaleY_Label->text(), "2000 / YDiv");
    EXPECT_TRUE(state->isEdited()) << "a scale button marks the program also at its bound";

    // A mode outside 0 .. 2 from a file is brought into it when the panel is built.
    auto* damaged = static_cast<Scope*>(add(2, {390, 420}));
    damaged->setParams({{"trigger0", "7"}, {"trigger1", "-1"}});
    auto* again = open<ScopeDialog>(damaged);
    // 7 ends as 1, its remainder by 3; holding it to the nearest bound would give 2. The block's
    // own value is corrected too, not just the panel's.
    EXPECT_EQ(again->channelParams(0)->triggerMode(), 1u);
    EXPECT_EQ(damaged->channel(0).trigger, Scope::RISING);
    EXPECT_EQ(damaged->channel(1).trigger, Scope::OFF);
}

TEST_F(BlockDialogTest, TimePanelStepsTheTimeBase)
{
    auto* scope = static_cast<Scope*>(add(2, {390, 300}));
    auto* d = open<ScopeDialog>(scope);
    TimeScale* panel = d->timeScale();
    EXPECT_EQ(panel->timescale_Label->text(), "100ms / XDiv");
    click(panel->plusPb);
    EXPECT_EQ(panel->timescale_Label->text(), "200ms / XDiv");
    EXPECT_EQ(d->plotter()->legend(), "C0:0.5 C1:0.5 C2:0.5 T:200ms");
    EXPECT_TRUE(state->isEdited());

    // Twenty clicks are more than the ladder has steps left, so the label must stop at its upper
    // end. Unlike the channel's scale button, a further click there leaves the program unedited.
    for (int i = 0; i < 20; ++i)
        click(panel->plusPb);
    EXPECT_EQ(panel->timescale_Label->text(), "500s / XDiv");
    state->clearEdited();
    click(panel->plusPb);
    // Emptied first, so that a pixmap found afterwards can only come from the copy button.
    QApplication::clipboard()->clear();
    click(panel->copyPb);
    EXPECT_FALSE(state->isEdited()) << "a step beyond the ladder and a copy change nothing";
    EXPECT_EQ(QApplication::clipboard()->pixmap().size(), d->plotter()->size()) << "the copy is the plot";
    for (int i = 0; i < 20; ++i)
        click(panel->minusPb);
    EXPECT_EQ(panel->timescale_Label->text(), "20ms / XDiv");
}

// The program asks the open dialog to redraw every fourth cycle, and at every single step while
// paused; with the dialog closed it posts nothing.
TEST_F(BlockDialogTest, ScopeRedrawsEveryFourthCycleAndEveryPausedStep)
{
    auto* scope = static_cast<Scope*>(add(2, {390, 300}));
    auto* d = open<ScopeDialog>(scope);
    int redraws = 0;
    // The lambda holds the counter by reference, so the dialog must be gone before this function
    // returns; it is closed and deleted further down.
    QObject::connect(d, &NodeDialog::updateCustomWidget, [&] { ++redraws; });
    // The blocks are started and the cycles stepped by hand in the test's own thread, which makes
    // the number of cycles exact.
    state->reset();
    for (Node* n : state->nodeList())
        n->start();
    // Running cycles count in fours: 8 give 2 redraws and 4 give 1. Both are multiples of four, so
    // no rest carries over into the next case. Paused, 3 steps give 3.
    const struct
    {
        bool paused;
        int cycles, redraws;
    } cases[] = {{false, 8, 2}, {false, 4, 1}, {true, 3, 3}};
    for (const auto& c : cases) {
        state->setPause(c.paused);
        redraws = 0;
        for (int i = 0; i < c.cycles; ++i)
            state->step();
        // The requests wait in the queue while the cycles run; they reach the dialog, and the
        // counter, only here.
        QCoreApplication::sendPostedEvents(d);
        EXPECT_EQ(redraws, c.redraws) << c.cycles << (c.paused ? " paused" : "");
    }
    state->setPause(false);
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scope->dialog(), nullptr);
    // Four cycles include one that would ask for a redraw, now with no dialog to receive it.
    for (int i = 0; i < 4; ++i)
        state->step();
    for (Node* n : state->nodeList())
        n->stop();
}

// Every text of the scope's page shows whole, in English and in German, whichever panels a person
// opens or closes: "V-Position:" in each channel panel, the channel buttons' "Kanal1 <<", and no
// panel pressed into less than it needs by a dialog rounded down to the grid.
TEST_F(BlockDialogTest, ScopeTextsShowWhole)
{
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        QTranslator catalogue;
        if (QLatin1String(language) != QLatin1String("en")) {
            ASSERT_TRUE(catalogue.load(QLatin1String(language), QStringLiteral(TESVIEW_BIN_DIR "/../translations")));
            // Installed before the block and its dialog are made, since their texts are translated
            // as they are built.
            QCoreApplication::installTranslator(&catalogue);
        }
        auto* scope = static_cast<Scope*>(add(2, {390, 300}));
        scope->channel(2).enable = false; // a switched-off channel greys its panel, texts and all
        doubleClick(at(scope));
        auto* d = static_cast<ScopeDialog*>(scope->dialog());
        ASSERT_NE(d, nullptr);
        // Measures the page as it stands, and is called after opening and after every click,
        // because each click changes both a button's text and the room left for the panels.
        auto expectWhole = [d](const char* after) {
            SCOPED_TRACE(after);
            QWidget* page = d->page(0);
            QList<QPushButton*> buttons{d->timeButton()};
            for (unsigned ch = 0; ch < 3; ++ch)
                buttons.append(d->channelButton(ch));
            for (QPushButton* b : buttons) {
                const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
                EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 2 * frame)
                    << b->text().toStdString();
                EXPECT_GE(b->width(), 45);
                EXPECT_EQ(b->height(), 25);
            }
            for (unsigned ch = 0; ch < 3; ++ch) {
                ChannelParams* panel = d->channelParams(ch);
                // A hidden panel is not laid out, so its geometry says nothing.
                if (panel->isHidden())
                    continue;
                SCOPED_TRACE(ch + 1);
                for (QLabel* label : {panel->vpositionTextLabel, panel->scaleY_Label}) {
                    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                        << label->text().toStdString();
                    // QRect's right() is the last column inside, hence the 1 taken off: in a panel
                    // 200 wide, a label may reach column 199.
                    EXPECT_LE(label->geometry().right(), panel->width() - 1);
                }
                EXPECT_GE(panel->width(), panel->sizeHint().width());
                EXPECT_LE(panel->mapTo(page, QPoint(panel->width() - 1, 0)).x(), page->width() - 1);
            }
            if (!d->timeScale()->isHidden()) {
                EXPECT_GE(d->timeScale()->width(), d->timeScale()->sizeHint().width());
            }
        };
        expectWhole("opened");
        // The first four clicks open all the panels, the most crowded state; the next three close
        // them until only channel 2 is left.
        const struct
        {
            const char* step;
            QPushButton* button;
        } clicks[] = {
            {"channel 1 shown", d->channelButton(0)},  {"channel 3 shown", d->channelButton(2)},
            {"time shown", d->timeButton()},           {"channel 2 shown", d->channelButton(1)},
            {"channel 1 hidden", d->channelButton(0)}, {"time hidden", d->timeButton()},
            {"channel 3 hidden", d->channelButton(2)},
        };
        for (const auto& c : clicks) {
            QTest::mouseClick(c.button, Qt::LeftButton);
            expectWhole(c.step);
        }
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The block goes after its dialog, so the next language starts with a new block at the
        // same place for the double click.
        state->removeNode(scope);
        QCoreApplication::removeTranslator(&catalogue);
    }
}
