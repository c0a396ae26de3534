#pragma once

#include <QString>

class QFontMetrics;

// Text from outside (a file, a file name, the robot link, what a person typed) shown as it is
// written. A label or message box reads a text as markup when it looks like some, and a window
// title takes "[*]" as its modified mark; these helpers keep such a text what it is.
namespace PlainText {

// The text with a line break wherever a run of characters without a space would be wider than
// width when drawn with metrics. A label breaks a line only at a space, so a long file name or path
// (256 characters, one word) would otherwise widen its box past the screen's edge. Without the
// added line breaks, the text is the same.
QString brokenLines(const QString& text, const QFontMetrics& metrics, int width);

// A window title that shows the text as written: a "[*]" in a name stays where the toolkit would
// take it for the title's modified mark.
QString windowTitle(const QString& text);

// The text on one line, for a place that has the height of one line: every line break becomes a
// space.
QString oneLine(const QString& text);

} // namespace PlainText
