#pragma once

class QObject;
class QEvent;

namespace TesView {

// Posts an event that may come from a worker thread to an object of the GUI thread. Qt orders the
// post before the delivery with its own lock; in ThreadSanitizer builds this also tells the sanitizer,
// which cannot see inside Qt, so the receiver's reads of the event are not reported as races.
void postAcrossThreads(QObject* receiver, QEvent* event);

} // namespace TesView
