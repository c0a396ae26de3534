#pragma once

class QWidget;

// What the options dialog knows of a page. A page is a widget that also implements this; the
// widget's parent owns it, so the interface is never deleted through.
class OptionsDialog
{
public:
    // Takes the values the page shows over into the system. Called on "Ok" for every page, also
    // for pages never shown: every page shows the current values from its construction on.
    virtual void apply() = 0;
    virtual QWidget* widget() = 0;
    virtual bool isHelpVisible() const { return false; }

protected:
    OptionsDialog() = default;
    ~OptionsDialog() = default;
};
