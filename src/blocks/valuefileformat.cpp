/*
 * Turns the channel values of one cycle into a text line and back; number texts follow the C
 * locale in both directions.
 */
#include "valuefileformat.h"

#include <QString>

namespace ValueFileFormat {

namespace {

bool isSeparator(char c)
{
    return c == '\t' || c == '\n' || c == ';' || c == ',';
}

} // namespace

QByteArray formatLine(const QList<double>& values)
{
    QByteArray line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += '\t';
        line += QString::number(values.at(i), 'g', 6).toLatin1();
    }
    line += '\n';
    return line;
}

QList<double> parseLine(const QByteArray& line, int count)
{
    // Filled with zeros first, so an early end leaves 0 in the remaining fields.
    QList<double> values(qMax(count, 0), 0.0);
    qsizetype start = 0;
    for (int field = 0; field < count && start < line.size(); ++field) {
        qsizetype end = start;
        while (end < line.size() && !isSeparator(line.at(end)))
            ++end;
        bool ok = false;
        const double value = line.mid(start, end - start).toDouble(&ok);
        // An empty field is no number either: "1;;3" with count 3 gives 1, 0, 0.
        if (!ok)
            break;
        values[field] = value;
        start = end + 1;
    }
    return values;
}

} // namespace ValueFileFormat
