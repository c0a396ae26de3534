// Connector pictures: opaque 11 x 11 images in two colours, exact to the pixel. The glyph
// tells the kind of connector, the colours its state (idle, accepting or refusing a net).

#include "catalogues.h"

namespace {

struct Cells
{
    int row, col, rows, cols; // a filled block of pixels, counted from the top left
};
using Glyph = std::vector<Cells>;

struct State
{
    const char* suffix;
    QColor background, glyph;
};

const State kStates[] = {
    {"_idle.png", QColor(0, 147, 221), QColor(117, 197, 240)},
    {"_accept.png", QColor(141, 199, 75), QColor(191, 221, 113)},
    {"_reject.png", QColor(218, 37, 29), QColor(231, 120, 23)},
};

Glyph triangleRight()
{
    // Rows 2 to 8, starting in column 2, widening to the middle row and narrowing again.
    const int widths[] = {1, 4, 6, 8, 6, 4, 1};
    Glyph g;
    for (int i = 0; i < 7; ++i)
        g.push_back({2 + i, 2, 1, widths[i]});
    return g;
}

const std::pair<const char*, Glyph>& kind(int i)
{
    static const std::pair<const char*, Glyph> kinds[] = {
        {"value", {{4, 4, 3, 3}}},  {"vector", {{1, 4, 3, 3}, {4, 5, 1, 1}, {6, 5, 1, 1}, {7, 4, 3, 3}}},
        {"image", {{2, 2, 7, 7}}},  {"segimage", {{0, 0, 3, 9}, {3, 0, 6, 3}, {5, 5, 5, 5}}},
        {"trans", triangleRight()},
    };
    return kinds[i];
}

Picture slotPicture(const QString& name, const Glyph& glyph, const State& state)
{
    return {name, QSize(11, 11), [glyph, state](QPainter& p) {
                p.setRenderHint(QPainter::Antialiasing, false);
                p.fillRect(QRect(0, 0, 11, 11), state.background);
                for (const Cells& c : glyph)
                    p.fillRect(QRect(c.col, c.row, c.cols, c.rows), state.glyph);
            }};
}

} // namespace

Catalogue slotIcons()
{
    Catalogue c;
    for (int k = 0; k < 5; ++k) {
        const auto& [prefix, glyph] = kind(k);
        for (const State& state : kStates)
            c.push_back(slotPicture(QString::fromLatin1(prefix) + QLatin1String(state.suffix), glyph, state));
    }
    return c;
}
