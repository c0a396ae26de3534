#pragma once

// The held modifier keys as the application's key filter last saw them. The editor asks here
// (Shift adds to the selection, Control moves by single pixels) without depending on the shell;
// the key filter installs itself. Without one nothing is held. GUI thread only.
class KeyState
{
public:
    virtual bool isShiftKeyPressed() const = 0;
    virtual bool isControlKeyPressed() const = 0;

    static void install(const KeyState* source) { s_source = source; }
    static const KeyState* installed() { return s_source; }
    static bool shift() { return s_source && s_source->isShiftKeyPressed(); }
    static bool control() { return s_source && s_source->isControlKeyPressed(); }

protected:
    ~KeyState() = default;

private:
    static inline const KeyState* s_source = nullptr;
};
