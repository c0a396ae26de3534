#pragma once

#include <QString>

#include <initializer_list>

#include <libxml/tree.h>

// Nets find their blocks by id while a file loads, and the first block with an id takes every net
// that names it: a file in which two blocks share an id would open with the second one's wiring on
// the first, silently. Such a file is refused, as is one in which two nets share an id. The program
// renumbers what it loads and hands every new block and net an id of its own, so no file it writes
// is refused for this.
namespace FileIds {

// Why the document under root cannot load: the first block (an element named by one of blockTags)
// or net whose id an earlier one of its kind has, with that earlier one; empty when there is none.
// Blocks and nets have ids apart. An id that reads as none shares nothing: its element gets a
// fresh one.
QString sharedIdRefusal(xmlNode* root, std::initializer_list<const char*> blockTags);

} // namespace FileIds
