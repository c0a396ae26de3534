#pragma once

#include <QString>

// A name shown whole as a tooltip. The toolkit draws a plain tooltip on one line, so a long name
// from a file (256 characters, maybe one word) ran past the screen's edge: the tip breaks it into
// lines, after a space where a line has one, else within the word. Joined again, the lines are the
// name.
namespace NameTip {

inline constexpr int LINELENGTH = 64;

QString text(const QString& name);

} // namespace NameTip
