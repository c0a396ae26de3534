#include "namevalidator.h"

#include <algorithm>

namespace {

// Tabs and every character Unicode counts as a line break.
bool breaksLine(QChar c)
{
    switch (c.unicode()) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

} // namespace

QValidator::State NameValidator::validate(QString& input, int& pos) const
{
    if (std::none_of(input.cbegin(), input.cend(), breaksLine))
        return Acceptable;
    QString joined;
    joined.reserve(input.size());
    int movedPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c == QLatin1Char('\r') && i + 1 < input.size() && input.at(i + 1) == QLatin1Char('\n')) {
            if (i < pos)
                --movedPos;
            continue; // the line feed that follows gives the space
        }
        joined += breaksLine(c) ? QLatin1Char(' ') : c;
    }
    input = joined;
    pos = movedPos;
    return Acceptable;
}
