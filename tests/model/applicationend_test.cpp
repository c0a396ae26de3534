// Workers that hand calls to the GUI thread while the application they post to is deleted and the
// next one is made. This executable makes its applications itself: the shared test main holds one
// for the whole run.

#include "core/crossthreadpost.h"
#include "support/waitfor.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

class Posters
{
public:
    explicit Posters(int count)
    {
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this] { post(); });
    }

    ~Posters() { stop(); }

    void stop()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
        m_threads.clear();
    }

    // Each worker posts a few calls, then waits until they have run or the application changes:
    // the queue stays short, and every change of application meets posts under way.
    void applicationChanges() { ++m_phase; }

    std::atomic<long> ran{0};
    std::atomic<long> ranElsewhere{0};
    std::atomic<long> refused{0};
    // Held by every call handed over: once the workers have stopped and no application is left,
    // a call still holding it was posted to a receiver that was already gone.
    std::shared_ptr<int> token = std::make_shared<int>();

private:
    void post()
    {
        while (!m_stop) {
            const long ranBefore = ran;
            const int phaseBefore = m_phase;
            for (int i = 0; i < 10; ++i) {
                const bool handed = TesView::callAcrossThreads([this, held = token] {
                    ++ran;
                    if (QThread::currentThread() != QCoreApplication::instance()->thread())
                        ++ranElsewhere;
                });
                if (!handed)
                    ++refused;
            }
            while (!m_stop && ran == ranBefore && m_phase == phaseBefore)
                std::this_thread::yield();
        }
    }

    std::atomic<bool> m_stop{false};
    std::atomic<int> m_phase{0};
    std::vector<std::thread> m_threads;
};

} // namespace

TEST(ApplicationEnd, CallsHandedOverWhileTheApplicationGoesReachNoDeletedReceiver)
{
    constexpr int WORKERS = 4;
    int argc = 1;
    char name[] = "applicationend_tests";
    char* argv[] = {name, nullptr};
    Posters posters(WORKERS);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        posters.applicationChanges();
        auto app = std::make_unique<QCoreApplication>(argc, argv);
        // The application deletes its event dispatcher with its other children, and a post wakes the
        // dispatcher once it has queued its event: as long as calls are taken, one may be under way,
        // about to wake a dispatcher that is gone. By the time it goes, a worker's call is refused.
        bool dispatcherGone = false;
        bool handedWithoutDispatcher = false;
        QObject::connect(QAbstractEventDispatcher::instance(), &QObject::destroyed, [&] {
            dispatcherGone = true;
            std::thread([&] { handedWithoutDispatcher = TesView::callAcrossThreads([] {}); }).join();
        });
        posters.applicationChanges();
        const long ranBefore = posters.ran;
        ASSERT_TRUE(TestWait::waitFor([&] { return posters.ran > ranBefore + 200; }));
        posters.applicationChanges();
        app.reset();
        ASSERT_TRUE(dispatcherGone) << "the application took its event dispatcher with it";
        EXPECT_FALSE(handedWithoutDispatcher) << "a call is refused once the event dispatcher is going";
        const long refusedBefore = posters.refused;
        posters.applicationChanges();
        ASSERT_TRUE(TestWait::waitStill([&] { return posters.refused > refusedBefore; }))
            << "a call with no application to run it is refused";
    }
    posters.stop();
    EXPECT_EQ(posters.token.use_count(), 1) << "calls posted to a deleted receiver wait for an application";
    EXPECT_EQ(posters.ranElsewhere, 0);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
