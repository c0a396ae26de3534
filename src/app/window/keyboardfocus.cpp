#include "keyboardfocus.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

bool KeyboardFocus::elsewhere()
{
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        return false;
    // Other platforms may answer for X too (offscreen does, without a connection): only the xcb
    // platform's connection is the one the application's windows live on.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 && QGuiApplication::platformName() == QLatin1String("xcb") ? x11->connection() : nullptr;
    if (!c)
        return true;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!reply)
        return true;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    // No window, the pointer's window, or a root window, whose keys go to the window under the
    // pointer: nobody holds them.
    if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup); it.rem > 0; xcb_screen_next(&it)) {
        if (it.data->root == focus)
            return false;
    }
    // A window this connection made is the application's own, though the toolkit may not have been
    // told yet.
    return (focus & ~setup->resource_id_mask) != setup->resource_id_base;
}
