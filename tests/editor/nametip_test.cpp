// Names broken into lines for their tooltips, read as a tooltip's label reads them: every line fits,
// and the lines joined are the name again, markup, entities, "&" and spaces as written.
#include "nametip.h"

#include "support/controls.h"

#include <QLabel>
#include <QStringList>

#include <gtest/gtest.h>

// The line count matters beside the other two checks, which would also pass for a name cut into
// needlessly short lines.
TEST(NameTip, ShowsTheNameAsWrittenInLinesThatFit)
{
    // Nine characters repeated thirty times, less the trimmed last space, make 269, so the name
    // ends on a letter.
    const QString words = QString(QStringLiteral("red disc ")).repeated(30).trimmed();
    const QString markup = QStringLiteral("<b>x</b> & <i>y</i> &amp; <a href='x'>link</a>");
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
        {"markup", markup, 1},
        {"markup cut at the line's end", QString(NameTip::LINELENGTH - 3, QLatin1Char('M')) + markup, 2},
        {"spaces kept", QStringLiteral("  two  spaces  "), 1},
        {"a path", QStringLiteral("/home/student/") + QString(60, QLatin1Char('M')) + QStringLiteral(".tsn"), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A real label is used because QLabel by default guesses between plain and rich text, and
        // a name that holds markup must still come out literally.
        QLabel tip(NameTip::text(c.name));
        const QString shown = shownText(tip);
        const QStringList lines = shown.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), c.lines) << shown.toStdString();
        for (const QString& line : lines)
            EXPECT_LE(line.size(), NameTip::LINELENGTH) << line.toStdString();
        EXPECT_EQ(QString(shown).remove(QLatin1Char('\n')).toStdString(), c.name.toStdString());
    }
    QLabel tip(NameTip::text(words));
    // The fifth and last line is left out, since the trimmed name gives it no closing space.
    for (const QString& line : shownText(tip).split(QLatin1Char('\n')).mid(0, 4))
        EXPECT_TRUE(line.endsWith(QLatin1Char(' '))) << "a line of words ends after a whole word: "
                                                     << line.toStdString();
    // The folder part has 14 characters and the file name 64; the first line must stop at the
    // slash although more characters would fit.
    QLabel path(NameTip::text(QStringLiteral("/home/student/") + QString(60, QLatin1Char('M')) + QStringLiteral(".tsn")));
    EXPECT_EQ(shownText(path).split(QLatin1Char('\n')).first().toStdString(), "/home/student/")
        << "a path breaks after a folder";
}
