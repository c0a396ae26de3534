#pragma once

#include <QString>

class QAction;
class QFontMetrics;

// Names in menu entries, buttons and tabs. The toolkit reads "&" in such a text as the mark of the
// shortcut letter after it, so a program named "R & D" showed as "R _D" and took Alt+Space: a name
// goes in with every "&" doubled, which shows as one. An entry as long as a 256-character name
// stood wider than the screen, so an entry shows a long name shortened and the whole name as its
// tooltip.
namespace MenuText {

// How wide a shortened entry may be, in average characters of the menu's font.
inline constexpr int ENTRYCHARACTERS = 60;

// The text for the toolkit that shows text as written, "&" and all.
QString literal(const QString& text);

// Sets the entry's text to prefix (with its own shortcut marks) and the name, the name shortened
// with "…" where it is wider than the entry may be (in the middle when it is a path, whose file
// name is at its end); a shortened entry has the whole name as its tooltip. The menu must show its
// entries' tooltips.
void setEntry(QAction* action, const QString& prefix, const QString& name, const QFontMetrics& metrics, bool path);

} // namespace MenuText
