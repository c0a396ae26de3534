#include "crossthreadpost.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <utility>

#if defined(__SANITIZE_THREAD__)
#define TESVIEW_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TESVIEW_TSAN 1
#endif
#endif

#ifdef TESVIEW_TSAN
#include <sanitizer/tsan_interface.h>

// Exported by the sanitizer's runtime, though its header does not declare them.
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();

namespace {

// Sits in front of every delivery to a GUI-thread object and pairs it with its post.
class DeliveryOrder : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        __tsan_acquire(event);
        return false;
    }
};

void installDeliveryOrder()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new DeliveryOrder(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installDeliveryOrder)
#endif

namespace {

class CallEvent : public QEvent
{
public:
    explicit CallEvent(std::function<void()> call) : QEvent(QEvent::User), m_call(std::move(call)) {}
    void run() const { m_call(); }

private:
    std::function<void()> m_call;
};

// Lives in the GUI thread beside the application object, and runs what workers hand it.
class CallRunner : public QObject
{
public:
    using QObject::QObject;

protected:
    void customEvent(QEvent* event) override { static_cast<CallEvent*>(event)->run(); }
};

// Made in the GUI thread when the application starts, so that a worker never makes it in its own
// thread; a QPointer, since the application deletes it with itself.
QPointer<CallRunner>& callRunner()
{
    static QPointer<CallRunner> runner;
    return runner;
}

void makeCallRunner()
{
    callRunner() = new CallRunner(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(makeCallRunner)

namespace TesView {

void callAcrossThreads(std::function<void()> call)
{
    if (CallRunner* runner = callRunner())
        postAcrossThreads(runner, new CallEvent(std::move(call)));
}

void postAcrossThreads(QObject* receiver, QEvent* event)
{
#ifdef TESVIEW_TSAN
    __tsan_release(event);
    // Qt is not instrumented: the sanitizer sees of its post only the allocations and copies that
    // grow the thread's queue of posted events, and none of the futex lock that orders them with the
    // GUI thread's own posts and deliveries. Those are all it is told to leave out here; the event
    // itself is ordered by the release above, and every lock taken inside is still seen.
    __tsan_ignore_thread_begin();
    QCoreApplication::postEvent(receiver, event);
    __tsan_ignore_thread_end();
#else
    QCoreApplication::postEvent(receiver, event);
#endif
}

} // namespace TesView
