#pragma once

#include <QByteArray>
#include <QList>

// The text of value files: one line per program cycle, one field per channel in channel order,
// fields in the shortest of plain or exponent notation with 6 significant digits and '.' as the
// decimal point, one tab between fields, a newline at the end. Readers also take semicolons and
// commas between fields, as hand-made files use them.
namespace ValueFileFormat {

// Lines of MAXLINE - 1 bytes and more are cut there and the rest of the line is skipped, so that a
// file without line ends cannot fill the memory; a line the writer makes is far shorter.
inline constexpr qint64 MAXLINE = 1 << 20;

QByteArray formatLine(const QList<double>& values);

// The first count fields of a line; a missing field is 0. A field that is no number is 0 and ends
// the line: the fields after it are 0 as well. The last field needs no separator after it, so a
// file without a final newline keeps its last value.
QList<double> parseLine(const QByteArray& line, int count);

} // namespace ValueFileFormat
