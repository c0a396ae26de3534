#include "stateprocessor.h"

#include "core/crossthreadpost.h"
#include "core/customevents.h"
#include "core/robotexchange.h"
#include "core/tesview.h"
#include "engine/imageprocessor.h"
#include "nodes/node/node.h"
#include "sheet/state.h"
#include "xtimer.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace EngineEvents {

void postToRobot(QEvent* event)
{
    RobotExchange* exchange = RobotExchange::instance();
    if (QObject* receiver = exchange ? exchange->eventReceiver() : nullptr)
        TesView::postAcrossThreads(receiver, event);
    else
        delete event;
}

void exchangeWithRobot()
{
    if (RobotExchange* exchange = RobotExchange::instance())
        exchange->update();
}

} // namespace EngineEvents

StateProcessor::StateProcessor() : m_imageProcessor(std::make_unique<ImageProcessor>(this)) {}

StateProcessor::~StateProcessor()
{
    if (m_runFlag)
        kill();
}

void StateProcessor::init()
{
    // Both slots end up taken, whatever an earlier run left behind.
    m_wake.tryAcquire();
    m_finished.tryAcquire();
    m_sleepCut.tryAcquire();
    m_runFlag = true;
    start();
    m_imageProcessor->init();
}

void StateProcessor::kill()
{
    m_runFlag = false;
    stop();
    m_sleepCut.release();
    m_wake.release();
    m_finished.acquire();
    wait();
    m_finished.release();
    m_imageProcessor->kill();
}

void StateProcessor::addState(State* s)
{
    QMutexLocker locker(&m_listMutex);
    if (m_list.contains(s))
        return;
    m_list.append(s);
    if (m_list.size() == 1) {
        m_wake.release();
        m_imageProcessor->m_wake.release();
    }
}

bool StateProcessor::removeState(State* s)
{
    QMutexLocker locker(&m_listMutex);
    const int i = int(m_list.indexOf(s));
    if (i < 0)
        return false;
    for (Walk* walk : {&m_walk, &m_imageWalk}) {
        if (walk->index >= i)
            walk->listChanged = true;
    }
    m_list.removeAt(i);
    waitForStep(m_walk, s, false);
    waitForStep(m_imageWalk, s, true);
    s->postStateBaseStopEvent();
    return true;
}

// Stops the program's blocks one by one while its step is still running, to end it sooner, then
// waits for the step to return. The worker gives the semaphore back before it locks the list.
void StateProcessor::waitForStep(Walk& walk, State* s, bool imageStep)
{
    if (walk.current.load() != s)
        return;
    walk.current.store(nullptr);
    if (!walk.stepping.available()) {
        const QList<Node*>& nodes = imageStep ? s->imagePartList() : s->partList();
        for (int n = 0; n < nodes.size() && !walk.stepping.available(); ++n)
            nodes.at(n)->stop();
    }
    walk.stepping.acquire();
    walk.stepping.release();
}

void StateProcessor::stop()
{
    QMutexLocker locker(&m_listMutex);
    while (!m_list.isEmpty()) {
        State* s = m_list.first();
        locker.unlock();
        removeState(s);
        locker.relock();
    }
}

QList<State*> StateProcessor::stateList() const
{
    QMutexLocker locker(&m_listMutex);
    return m_list;
}

unsigned StateProcessor::numStates() const
{
    QMutexLocker locker(&m_listMutex);
    return unsigned(m_list.size());
}

bool StateProcessor::running(const State* s) const
{
    QMutexLocker locker(&m_listMutex);
    return m_list.contains(const_cast<State*>(s));
}

bool StateProcessor::currentlyRunning(const State* s) const
{
    return m_walk.current.load() == s;
}

void StateProcessor::run()
{
    XTimer timer;
    while (m_runFlag) {
        m_wake.acquire();
        EngineEvents::postToRobot(new StateProcessorStartEvent);
        EngineEvents::exchangeWithRobot();
        m_cycleCounter = 2;
        QMutexLocker locker(&m_listMutex);
        while (!m_list.isEmpty()) {
            locker.unlock();
            timer.start();
            if (m_cycleCounter == 2) {
                if (TesView::mainWindow)
                    TesView::postAcrossThreads(TesView::mainWindow, new StateProcessorStepEvent);
                m_cycleCounter = 0;
            }
            locker.relock();
            stepAll();
            locker.unlock();
            EngineEvents::exchangeWithRobot();
            // To the microsecond: sleeping whole milliseconds started cycles up to a millisecond late.
            const float elapsed = timer.msecsElapsed();
            if (elapsed < float(TesView::MINMUMSTEPTIME))
                m_sleepCut.tryAcquireFor(
                    std::chrono::microseconds((unsigned long)((float(TesView::MINMUMSTEPTIME) - elapsed) * 1000.0f)));
            TesView::frequency.store(unsigned(timer.frequency()), std::memory_order_relaxed);
            ++m_cycleCounter;
            locker.relock();
        }
        locker.unlock();
        EngineEvents::postToRobot(new StateProcessorStopEvent);
    }
    m_finished.release();
}

// One walk over the list, entered and left with the list mutex held. The walk neither skips nor
// repeats a program when programs are removed or added meanwhile.
void StateProcessor::stepAll()
{
    m_walk.index = 0;
    ++m_walk.number;
    while (m_walk.index < m_list.size()) {
        m_walk.listChanged = false;
        State* s = m_list.at(m_walk.index);
        // A program that ended and was started again from its own end (a flow-control block wired
        // back into itself) runs again in the next cycle, not at once.
        if (s->steppedInWalk(m_walk.number)) {
            ++m_walk.index;
            continue;
        }
        s->markWalk(m_walk.number);
        m_walk.current.store(s);
        if (s->isPaused()) {
            if (s->pendingSingleSteps() == 0) {
                ++m_walk.index;
                continue;
            }
            s->consumeSingleStep();
        }
        m_walk.stepping.acquire();
        m_listMutex.unlock();
        if (m_walk.current.load() == s) {
            s->step();
            if (m_walk.current.load() == s && s->getExitCode() > 0) {
                m_walk.stepping.release();
                s->stop(); // leaves the list: the same index now holds the next program
                m_listMutex.lock();
                continue;
            }
        }
        m_walk.stepping.release();
        m_listMutex.lock();
        if (m_walk.current.load() == s && !m_walk.listChanged)
            ++m_walk.index;
    }
    m_walk.current.store(nullptr);
}
