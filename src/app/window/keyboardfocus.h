#pragma once

// Where the keys are, as the window system has them. The toolkit knows only whether a window of the
// application is active. Without a window manager no window has the keys until one takes them: X
// sends each key to the window under the pointer, and the toolkit counts the application inactive
// though no other application holds them.
class KeyboardFocus
{
public:
    // A window of another application has the keys: what the person types there stays there. Where
    // the window system does not say, the toolkit's inactive application is taken for that.
    static bool elsewhere();
};
