#include "crossthreadpost.h"

#include "customevents.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <mutex>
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

QPointer<DeliveryOrder>& deliveryOrder()
{
    static QPointer<DeliveryOrder> order;
    return order;
}

void installDeliveryOrder()
{
    QCoreApplication* app = QCoreApplication::instance();
    deliveryOrder() = new DeliveryOrder(app);
    app->installEventFilter(deliveryOrder());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installDeliveryOrder)
#endif

namespace {

class CallEvent : public QEvent
{
public:
    explicit CallEvent(std::function<void()> call)
        : QEvent(TesViewEvent::qtType(TesViewEvent::CallAcrossThreads)), m_call(std::move(call))
    {}
    void run() const { m_call(); }

private:
    std::function<void()> m_call;
};

// Lives in the GUI thread beside the application object, and runs what workers hand it. A worker
// posts to it only under the lock that its end takes too, so no post reaches it once it is going.
// It goes first when the application is deleted, before the application's event dispatcher, which a
// post still under way would wake; the calls it has not run go with it, unrun.
class CallRunner : public QObject
{
public:
    explicit CallRunner(QObject* application) : QObject(application)
    {
        const std::lock_guard hold(lock());
        current() = this;
    }

    ~CallRunner() override
    {
        const std::lock_guard hold(lock());
        if (current() == this)
            current() = nullptr;
    }

    // False when there is no application to run the call.
    static bool post(std::function<void()>&& call)
    {
        const std::lock_guard hold(lock());
        if (!current())
            return false;
        TesView::postAcrossThreads(current(), new CallEvent(std::move(call)));
        return true;
    }

    static void end()
    {
        CallRunner* going = nullptr;
        {
            const std::lock_guard hold(lock());
            going = std::exchange(current(), nullptr);
        }
        delete going;
    }

protected:
    void customEvent(QEvent* event) override { static_cast<CallEvent*>(event)->run(); }

private:
    static std::mutex& lock()
    {
        static std::mutex m;
        return m;
    }
    static CallRunner*& current()
    {
        static CallRunner* runner = nullptr;
        return runner;
    }
};

// Made in the GUI thread whenever an application starts, so that a worker never makes it in its own
// thread. The application calls its post routines first thing when it is deleted, each once.
void makeCallRunner()
{
    new CallRunner(QCoreApplication::instance());
    qAddPostRoutine(CallRunner::end);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(makeCallRunner)

namespace TesView {

bool callAcrossThreads(std::function<void()> call)
{
    return CallRunner::post(std::move(call));
}

void installApplicationEventFilter(QObject* filter)
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(filter);
#ifdef TESVIEW_TSAN
    // The filter installed last runs first; installed again, the delivery order is in front again.
    if (DeliveryOrder* order = deliveryOrder())
        app->installEventFilter(order);
#endif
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
