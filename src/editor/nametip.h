#pragma once

#include <QString>

// A name shown whole as a tooltip, exactly as it is written. The toolkit draws a plain tooltip on one
// line, so a long name from a file (256 characters, maybe one word) ran past the screen's edge: the
// tip breaks it into lines, after a space or a slash where a line has one, else within the word.
// The toolkit also reads a tip as markup when it looks like some, and a name such as "<b>x</b>"
// showed bold, without its tags: the tip is markup of its own in which the name is escaped, each
// line kept whole, so what shows is the name's characters and nothing else.
namespace NameTip {

inline constexpr int LINELENGTH = 64;

QString text(const QString& name);

} // namespace NameTip
