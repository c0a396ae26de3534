#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;

// The text of value files: one line per program cycle, one field per channel in channel order,
// fields in the shortest of plain or exponent notation with 6 significant digits and '.' as the
// decimal point, one tab between fields, a newline at the end. Readers also take semicolons and
// commas between fields, as hand-made files use them.
namespace ValueFileFormat {

// Lines longer than this are cut there and the rest of the line is skipped, so that a file without
// line ends cannot fill the memory; a line the writer makes is far shorter.
inline constexpr qint64 MAXLINE = 1 << 20;
// How much of the rest of an over-long line one call skips. Each program cycle reads a line, so a
// cycle stays bounded even where a line never ends; what is left of a longer line is read as the
// next lines.
inline constexpr qint64 MAXSKIP = 4 * MAXLINE;

QByteArray formatLine(const QList<double>& values);

// The first count fields of a line; a missing field is 0. A field that is no number is 0 and ends
// the line: the fields after it are 0 as well. The last field needs no separator after it, so a
// file without a final newline keeps its last value.
QList<double> parseLine(const QByteArray& line, int count);

// The next line with its newline, whole up to MAXLINE; empty at the end of the data. Reads at most
// MAXLINE + MAXSKIP bytes.
QByteArray readLine(QIODevice& device);

} // namespace ValueFileFormat
