/*
 * Writes the program as XML text: first the blocks on a grid, then the nets, each a chain of lines
 * between two slots. The elements written for blocks are counted on the way, and what is left of
 * the budget is shared out as corner points.
 */
#include "generatedprogram.h"

#include <algorithm>

namespace {

constexpr int COLUMNS = 200;

// Block 205 lands in column 5 of row 1, at x = 330 and y = 90.
QByteArray position(int i)
{
    return "<workspace><position x=\"" + QByteArray::number(30 + 60 * (i % COLUMNS)) + "\" y=\""
        + QByteArray::number(30 + 60 * (i / COLUMNS)) + "\"/></workspace>";
}

} // namespace

QByteArray GeneratedProgram::text() const
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><model type=\"state\" sizex=\""
        + QByteArray::number(COLUMNS * 60 + 100) + "\" sizey=\"" + QByteArray::number((blocks / COLUMNS + 2) * 60)
        + "\">";
    const QByteArray name(nameLength, 'n');
    const QByteArray first = QByteArray::number(firstType);
    int elements = 1;
    for (int i = 0; i < blocks; ++i) {
        text += "<node id=\"" + QByteArray::number(i + 1) + "\" maintype=\"" + (i % 2 ? QByteArray("20") : first)
            + "\" subtype=\"0\"><name>" + name + "</name>" + position(i) + "</node>";
        elements += 4;
    }
    // A net costs four elements without corners (net, two slots, last line) and two more per
    // corner. With 4 blocks, 2 nets and a budget of 57, 17 are used, 32 remain and each net gets 8
    // corners.
    const int pointsPerNet = std::max(0, (elementBudget - elements - 4 * nets) / std::max(nets, 1) / 2);
    for (int n = 0; n < nets; ++n) {
        // With 4 blocks the nets run 1 to 2, 3 to 4, then 2 to 4 and 4 to 2, closing a ring. Nets
        // need at least two blocks, or the divisor is zero.
        const int pair = n % (blocks / 2), from = n < blocks / 2 ? 2 * pair + 1 : 2 * pair + 2;
        const int to = n < blocks / 2 ? 2 * pair + 2 : 2 * ((pair + 1) % (blocks / 2)) + 2;
        text += "<net id=\"" + QByteArray::number(n + 1) + "\"><slot nodeid=\"" + QByteArray::number(from)
            + "\" channel=\"0\" position=\"2\" id=\"1\"/><slot nodeid=\"" + QByteArray::number(to) + "\" channel=\""
            + (n < blocks / 2 ? "0" : "1") + "\" position=\"1\" id=\"2\"/>";
        int last = 1;
        for (int p = 0; p < pointsPerNet; ++p) {
            const int id = 3 + p;
            text += "<point x=\"" + QByteArray::number(60 + 6 * p) + "\" y=\"" + QByteArray::number(12 + 6 * (n % 1000))
                + "\" id=\"" + QByteArray::number(id) + "\"/><line startid=\"" + QByteArray::number(last)
                + "\" endid=\"" + QByteArray::number(id) + "\"/>";
            last = id;
        }
        text += "<line startid=\"" + QByteArray::number(last) + "\" endid=\"2\"/></net>";
    }
    return text + "</model>";
}
