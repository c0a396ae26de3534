// Long names broken into lines for their tooltips: every line fits, and the lines joined are the
// name again.
#include "nametip.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(NameTip, BreaksLongNamesIntoLinesThatJoinToTheName)
{
    const QString words = QString(QStringLiteral("red disc ")).repeated(30).trimmed();
    const struct
    {
        const char* what;
        QString name;
        int lines;
    } cases[] = {
        {"short", QStringLiteral("red"), 1},
        {"one line exactly", QString(NameTip::LINELENGTH, QLatin1Char('M')), 1},
        {"one word", QString(256, QLatin1Char('M')), 4},
        {"one word and a space in front", QLatin1Char(' ') + QString(130, QLatin1Char('M')), 3},
        {"words", words, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString tip = NameTip::text(c.name);
        const QStringList lines = tip.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), c.lines);
        for (const QString& line : lines)
            EXPECT_LE(line.size(), NameTip::LINELENGTH) << line.toStdString();
        EXPECT_EQ(QString(tip).remove(QLatin1Char('\n')), c.name);
    }
    for (const QString& line : NameTip::text(words).split(QLatin1Char('\n')).mid(0, 4))
        EXPECT_TRUE(line.endsWith(QLatin1Char(' ')))
            << "a line of words ends after a whole word: " << line.toStdString();
}
