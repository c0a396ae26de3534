#pragma once

#include "core/binarysemaphore.h"

#include <QList>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <memory>

class State;
class ImageProcessor;

// The program thread: cycles over every running function-block program, at least
// MINMUMSTEPTIME per cycle, with one robot exchange per cycle. Programs enter and leave its list
// from any thread; removeState returns only when neither worker is inside a step of the program.
class StateProcessor : public QThread
{
public:
    StateProcessor();
    ~StateProcessor() override;

    void init();
    void kill();
    void addState(State* s);
    bool removeState(State* s);
    void stop();
    QList<State*> stateList() const;
    unsigned numStates() const;
    bool running(const State* s) const;
    bool currentlyRunning(const State* s) const;
    bool isActive() const { return m_runFlag; }

protected:
    void run() override;

private:
    friend class ImageProcessor;

    // The position of one worker's walk over the list; guarded by the list mutex.
    struct Walk
    {
        int index = 0;
        bool listChanged = false;
        // Counts the walks; a program stamped with the current one has had its step in it.
        unsigned number = 0;
        // Written under the list mutex; read by the walking thread between steps without it.
        std::atomic<State*> current{nullptr};
        BinarySemaphore stepping;
    };

    void cycle();
    void stepAll();
    void waitForStep(Walk& walk, State* s, bool imageStep);

    std::unique_ptr<ImageProcessor> m_imageProcessor;
    BinarySemaphore m_wake;
    BinarySemaphore m_finished;
    // Taken while the thread runs; kill gives it back to end the rest of a cycle's period at once
    // instead of waiting it out.
    BinarySemaphore m_sleepCut;
    mutable QMutex m_listMutex;
    QList<State*> m_list;
    Walk m_walk;
    Walk m_imageWalk;
    std::atomic<bool> m_runFlag{false};
    unsigned m_cycleCounter = 0;
};
