#pragma once

class QWidget;

// What a person has typed into a field and not yet confirmed. Number boxes and table cells take
// their text when it is confirmed (Return, or the focus leaving the field), never per keystroke, so
// that a half-typed number never reaches a block. A shortcut or a tool bar button leaves the focus
// where it is, though, so a command given that way would see the value from before the typing
// while the box shows the new one. Commands that read what the programs hold (save, close, quit,
// start) therefore take the typed text first, as leaving the field would.
class TypedInput
{
public:
    // Makes the window's focused field, if it holds typed text, take it as it would on losing the
    // focus: a number box interprets its number, a line edit finishes its editing, a table cell's
    // editor hands its text to the table and closes. The focus then returns to the field, or, when
    // the field closed, to the nearest widget around it that takes the focus, as it returns with
    // the window: nothing scrolls to it.
    static void commit(QWidget* window);
};
