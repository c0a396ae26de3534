// The scope's dialog opened and closed, its panels changed, while the program thread samples a
// generator and posts redraws.
#include "support/editorfixture.h"

#include "blocks/scope/channelparams.h"
#include "blocks/scope/scope.h"
#include "blocks/scope/scopedialog.h"
#include "blocks/siggen.h"
#include "sheet/dialoghost.h"
#include "support/waitfor.h"

#include <QPushButton>
#include <QShowEvent>

using RunningScope = HiddenEditorTest;

TEST_F(RunningScope, DialogOpensAndClosesWhileTheScopeSamples)
{
    auto* gen = static_cast<Siggen*>(add(1, {60, 60}));
    auto* scope = static_cast<Scope*>(add(2, {354, 60}));
    gen->setSubType(Siggen::SINE);
    drawNet(out(gen), {}, in(scope, 0));
    ASSERT_TRUE(in(scope, 0)->isConnected());
    State::initStateProcessor();
    state->start(nullptr);
    ASSERT_TRUE(state->running());
    for (int round = 0; round < 60; ++round) {
        scope->showDialog(state->getDialogView(), false);
        auto* d = static_cast<ScopeDialog*>(scope->dialog());
        ASSERT_NE(d, nullptr);
        QShowEvent shown; // builds the page as a first show does
        QCoreApplication::sendEvent(d, &shown);
        d->showChannelParams(0, true);
        d->channelParams(0)->trigger_pushButton->click();
        d->channelParams(0)->tplusPb->click();
        // The program samples and posts its redraw while the dialog is open.
        const unsigned cycle = state->time();
        ASSERT_TRUE(TestWait::waitFor([&] { return state->time() > cycle; })) << "round " << round;
        d->close();
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state->stop();
    State::kill();
    EXPECT_EQ(scope->dialog(), nullptr);
    EXPECT_TRUE(state->getDialogView()->isEmpty());
    EXPECT_NE(scope->channel(0).samples.current().msecs, -1) << "the program recorded while the dialog came and went";
}
