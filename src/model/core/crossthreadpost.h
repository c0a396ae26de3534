#pragma once

#include <functional>

class QObject;
class QEvent;

namespace TesView {

// Posts an event that may come from a worker thread to an object of the GUI thread. Qt orders the
// post before the delivery with its own lock; in ThreadSanitizer builds this also tells the sanitizer,
// which cannot see inside Qt, so the receiver's reads of the event are not reported as races.
void postAcrossThreads(QObject* receiver, QEvent* event);

// Installs an event filter on the application, which sees the events that workers posted before
// their receivers do: it reads them only once they are paired with their post, as the receivers do.
void installApplicationEventFilter(QObject* filter);

// Runs call later in the GUI thread, posted through the same door: for a worker that has something
// to show and no GUI object of its own to post to. False, and nothing runs, where no application is
// there; a call that the application has not run when it is deleted is never run.
bool callAcrossThreads(std::function<void()> call);

} // namespace TesView
