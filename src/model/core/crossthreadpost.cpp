#include "crossthreadpost.h"

#include <QCoreApplication>
#include <QEvent>

#if defined(__SANITIZE_THREAD__)
#define TESVIEW_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TESVIEW_TSAN 1
#endif
#endif

#ifdef TESVIEW_TSAN
#include <sanitizer/tsan_interface.h>

#include <mutex>

namespace {

// Qt's own lock around a thread's post-event queue is invisible to the sanitizer too: two threads
// posting at once (the GUI thread starting a program while the program thread reports its start)
// look like a race on the queue's memory. Under the sanitizer the posts also take this lock.
std::mutex postMutex;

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

namespace TesView {

void postAcrossThreads(QObject* receiver, QEvent* event)
{
#ifdef TESVIEW_TSAN
    __tsan_release(event);
    const std::lock_guard<std::mutex> serial(postMutex);
#endif
    QCoreApplication::postEvent(receiver, event);
}

} // namespace TesView
