#ifndef KIVDIALOGUPDATEEVENT_H
#define KIVDIALOGUPDATEEVENT_H

#include <QEvent>

// Posted by the image thread to an image dialog: code 0 says a new image is pending, other codes
// are the dialog's own. The type is set at start-up, before any dialog exists.
class KIVDialogUpdateEvent : public QEvent
{
public:
    static inline int eventId = 0;

    explicit KIVDialogUpdateEvent(int code = 0) : QEvent(QEvent::Type(eventId)), _code(code) {}
    int code() const { return _code; }
    void setCode(int code) { _code = code; }

private:
    int _code;
};

#endif
