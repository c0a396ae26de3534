/*
 * Finds the bounds of one start tag and counts its attributes by each '=' outside quotes, without
 * checking their syntax. A tag cut short keeps closed false and attributesEnd 0, so callers must
 * look at closed first.
 */
#include "starttag.h"

namespace {

bool endsName(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>' || c == '<';
}

} // namespace

StartTag StartTag::read(QByteArrayView bytes, qsizetype from, int cutEvery)
{
    StartTag tag;
    const qsizetype size = bytes.size();
    qsizetype p = from + 1;
    while (p < size && !endsName(bytes[p]))
        ++p;
    tag.nameEnd = p;
    qsizetype lastValueEnd = p;
    while (p < size) {
        const char c = bytes[p];
        if (c == '"' || c == '\'') {
            ++p;
            while (p < size && bytes[p] != c && bytes[p] != '<')
                ++p;
            if (p == size || bytes[p] == '<')
                break;
            lastValueEnd = ++p;
            continue;
        }
        if (c == '<')
            break;
        if (c == '>') {
            tag.closed = true;
            tag.empty = p - 1 >= tag.nameEnd && bytes[p - 1] == '/';
            tag.attributesEnd = tag.empty ? p - 1 : p;
            tag.end = p + 1;
            return tag;
        }
        // The cut is noted only when the next attribute's '=' appears: with cutEvery 2, the third
        // '=' records the end of the second value.
        if (c == '=' && ++tag.attributes > 1 && cutEvery > 0 && (tag.attributes - 1) % cutEvery == 0)
            tag.cuts.append(lastValueEnd);
        ++p;
    }
    tag.end = p;
    return tag;
}
