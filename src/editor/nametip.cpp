#include "nametip.h"

QString NameTip::text(const QString& name)
{
    QString tip;
    qsizetype start = 0;
    while (name.size() - start > LINELENGTH) {
        const qsizetype space = name.lastIndexOf(QLatin1Char(' '), start + LINELENGTH - 1);
        const qsizetype end = space > start ? space + 1 : start + LINELENGTH;
        tip += name.mid(start, end - start) + QLatin1Char('\n');
        start = end;
    }
    return tip + name.mid(start);
}
