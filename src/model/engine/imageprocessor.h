#pragma once

#include "core/binarysemaphore.h"

#include <QThread>

#include <atomic>

class StateProcessor;

// The image thread: waits for each new camera image and runs the image blocks of every running
// program, at least MINMUMSTEPTIME per cycle. It walks the program thread's list.
class ImageProcessor : public QThread
{
public:
    explicit ImageProcessor(StateProcessor* processor);
    ~ImageProcessor() override;

    void init();
    void kill();

protected:
    void run() override;

private:
    friend class StateProcessor;

    void cycle();

    StateProcessor* m_processor;
    BinarySemaphore m_wake;
    BinarySemaphore m_finished;
    BinarySemaphore m_sleepCut; // as the program thread's
    std::atomic<bool> m_runFlag{false};
};
