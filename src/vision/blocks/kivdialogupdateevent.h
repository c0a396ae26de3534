#ifndef KIVDIALOGUPDATEEVENT_H
#define KIVDIALOGUPDATEEVENT_H

#include "core/customevents.h"

// Posted by the image thread to an image dialog: code 0 says a new image is pending, other codes
// are the dialog's own. The type is set at start-up, before any dialog exists. It shares its base
// with the block dialogs' update event, so the dialog frame reads the code of either alike.
class KIVDialogUpdateEvent : public DialogUpdateEventBase
{
public:
    static inline int eventId = 0;

    explicit KIVDialogUpdateEvent(int code = 0) : DialogUpdateEventBase(eventId, code) {}
};

#endif
