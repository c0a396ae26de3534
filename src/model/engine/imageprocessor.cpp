/*
 * Runs the image steps of the StateProcessor's programs on a separate thread. After a wake-up, run
 * repeats cycles until the list is empty: wait for a camera image, walk the list once, then pad
 * the cycle to the minimum time. The list is read under the StateProcessor's mutex, which is
 * released during waits and image steps.
 */
#include "imageprocessor.h"

#include "core/robotexchange.h"
#include "core/tesview.h"
#include "engine/stateprocessor.h"
#include "sheet/state.h"
#include "xtimer.h"

#include <QMutexLocker>

ImageProcessor::ImageProcessor(StateProcessor* processor) : m_processor(processor) {}

ImageProcessor::~ImageProcessor()
{
    if (m_runFlag)
        kill();
}

void ImageProcessor::init()
{
    // Both slots end up taken, whatever an earlier run left behind.
    m_wake.tryAcquire();
    m_finished.tryAcquire();
    m_sleepCut.tryAcquire();
    m_runFlag = true;
    start();
}

void ImageProcessor::kill()
{
    // Cleared before the wake-up, so that the thread finds it false once the list is empty and its
    // inner loop ends.
    m_runFlag = false;
    m_sleepCut.release();
    m_wake.release();
    // The thread may be waiting for a camera image that never comes: its wait is ended before
    // the first look, not after it.
    do {
        if (RobotExchange* exchange = RobotExchange::instance())
            exchange->cancelImageWait();
    } while (!m_finished.tryAcquire(20));
    wait();
    // Left free again, so another kill before the next init does not block here.
    m_finished.release();
}

void ImageProcessor::run()
{
    XTimer timer;
    QMutex& listMutex = m_processor->m_listMutex;
    while (m_runFlag) {
        m_wake.acquire();
        QMutexLocker locker(&listMutex);
        while (!m_processor->m_list.isEmpty()) {
            locker.unlock();
            timer.start();
            if (RobotExchange* exchange = RobotExchange::instance())
                exchange->awaitNewImage();
            locker.relock();
            cycle();
            locker.unlock();
            const int elapsed = int(timer.msecsElapsed());
            if (elapsed < int(TesView::MINMUMSTEPTIME)) {
                // With the minimum at 20, a cycle that took 5 ms waits up to 15 ms more, and 1000
                // / 20 = 50 is stored as the rate; kill cuts the wait short.
                m_sleepCut.tryAcquire(int(TesView::MINMUMSTEPTIME) - elapsed);
                TesView::imageFrequency.store(1000 / TesView::MINMUMSTEPTIME, std::memory_order_relaxed);
            } else {
                TesView::imageFrequency.store(unsigned(timer.frequency()), std::memory_order_relaxed);
            }
            locker.relock();
        }
    }
    m_finished.release();
}

// One image walk, entered and left with the list mutex held.
void ImageProcessor::cycle()
{
    StateProcessor::Walk& walk = m_processor->m_imageWalk;
    const QList<State*>& list = m_processor->m_list;
    QMutex& listMutex = m_processor->m_listMutex;
    walk.index = 0;
    while (walk.index < list.size()) {
        walk.listChanged = false;
        State* s = list.at(walk.index);
        walk.current.store(s);
        if (s->isPaused()) {
            if (s->pendingImageSteps() == 0) {
                ++walk.index;
                continue;
            }
            s->consumeImageStep();
        }
        walk.stepping.acquire();
        listMutex.unlock();
        // With the mutex released another thread may have changed current, so the step runs only
        // if this program is still the current one.
        if (walk.current.load() == s)
            s->imageStep();
        walk.stepping.release();
        listMutex.lock();
        // If the list changed during the step, the index is not advanced, since another program
        // may now stand at that place.
        if (walk.current.load() == s && !walk.listChanged)
            ++walk.index;
    }
    walk.current.store(nullptr);
}
