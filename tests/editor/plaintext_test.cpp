// Runs without a space broken into lines for a message box: every line fits the width given, no
// character is parted, and without the added line breaks the text is the same.
#include "plaintext.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>

#include <gtest/gtest.h>

TEST(PlainText, BrokenLinesFitAndJoinToTheText)
{
    const QFontMetrics metrics(QApplication::font());
    const int width = metrics.horizontalAdvance(QString(20, QLatin1Char('m')));
    // U+1D400, a letter outside the basic plane: two QChars that must stay together.
    const QString wide = QString::fromUcs4(U"\U0001D400").repeated(60);
    const struct
    {
        const char* what;
        QString text;
        int width;
    } cases[] = {
        {"short", QStringLiteral("Error loading a.tsn"), width},
        {"words", QStringLiteral("one two three ").repeated(20), width},
        {"a path", QStringLiteral("/tmp/") + QString(150, QLatin1Char('l')) + QStringLiteral("/x.tsn"), width},
        {"lines of its own", QString(40, QLatin1Char('m')) + QStringLiteral("\n\n") + QString(40, QLatin1Char('i')),
         width},
        {"pairs of QChars", wide, width},
        {"no room at all", QStringLiteral("ab") + wide.left(4), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString broken = PlainText::brokenLines(c.text, metrics, c.width);
        // Only line breaks were added.
        EXPECT_EQ(QString(broken).remove(QLatin1Char('\n')), QString(c.text).remove(QLatin1Char('\n')));
        EXPECT_GE(broken.count(QLatin1Char('\n')), c.text.count(QLatin1Char('\n')));
        for (const QString& line : broken.split(QLatin1Char('\n'))) {
            EXPECT_FALSE(!line.isEmpty() && line.at(0).isLowSurrogate()) << "a character parted";
            for (const QString& run : line.split(QLatin1Char(' '))) {
                const bool oneCharacter = run.size() == 1 || (run.size() == 2 && run.at(0).isHighSurrogate());
                EXPECT_TRUE(oneCharacter || metrics.horizontalAdvance(run) <= c.width) << run.toStdString();
            }
        }
    }
}
