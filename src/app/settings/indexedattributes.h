#pragma once

#include <QString>

#include <vector>

#include <libxml/tree.h>

// The attributes of one element that a letter and an index from 0 name (i0, i1, ... or t0, t1, ...),
// found in one walk over its attributes: looking each name up would walk them all once per entry,
// which for a hand-written list of thousands of entries takes seconds.
class IndexedAttributes
{
public:
    IndexedAttributes(xmlNode* element, char letter);

    // How many entries from index 0 on have a value that is not empty: a list ends at its first gap.
    int runLength() const;
    // The value of the attribute with that index; empty when there is none.
    QString value(int index) const;

private:
    // By index; an index as high as the number of attributes cannot belong to the run from 0.
    std::vector<xmlAttr*> m_byIndex;
};
