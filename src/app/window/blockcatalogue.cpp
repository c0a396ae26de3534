/*
 * Builds the block palette by pairing a fixed page order with the types the block table puts on
 * each page. Titles are stored untranslated in PAGES and translated when blockCatalogue() runs, so
 * the language's catalogue has to be installed by then. Block types are registered before the
 * pages are filled.
 */
#include "blockcatalogue.h"

#include "blocktypetable.h"
#include "nodes/chart/stateblock.h"

#include <QCoreApplication>

namespace {

QString title(const char* text)
{
    // The context must stay "Library", as in the QT_TRANSLATE_NOOP marks of PAGES, or the lookup
    // misses and the English text comes back.
    return QCoreApplication::translate("Library", text);
}

// The pages' titles in page order.
const std::pair<LibraryPage, const char*> PAGES[] = {
    //: Logik
    {LibraryPage::Logic, QT_TRANSLATE_NOOP("Library", "Logic")},
    //: Mathematik
    {LibraryPage::Mathematics, QT_TRANSLATE_NOOP("Library", "Mathematics")},
    //: Vectorrechnung
    {LibraryPage::VectorAnalysis, QT_TRANSLATE_NOOP("Library", "Vector analysis")},
    //: Anzeigen
    {LibraryPage::Display, QT_TRANSLATE_NOOP("Library", "Display")},
    {LibraryPage::ImageProcessing, QT_TRANSLATE_NOOP("Library", "Image processing")},
    //: Generatoren
    {LibraryPage::Generators, QT_TRANSLATE_NOOP("Library", "Generators")},
    //: Filter
    {LibraryPage::Filter, QT_TRANSLATE_NOOP("Library", "Filter")},
    {LibraryPage::Hardware, QT_TRANSLATE_NOOP("Library", "Tesvaron Hardware")},
    {LibraryPage::Navigation, QT_TRANSLATE_NOOP("Library", "Navigation")},
    {LibraryPage::InputDevices, QT_TRANSLATE_NOOP("Library", "Input devices")},
    {LibraryPage::DataExchange, QT_TRANSLATE_NOOP("Library", "Data exchange")},
    {LibraryPage::SequenceControl, QT_TRANSLATE_NOOP("Library", "Sequence control")},
};

} // namespace

// The palette's pages in order, each with its block types in button order.
QList<PalettePage> blockCatalogue()
{
    registerBlockTypes();
    QList<PalettePage> pages;
    for (const auto& [page, text] : PAGES)
        pages.append({title(text), libraryPageTypes(page)});
    return pages;
}

NodeDescriptor programBlockType()
{
    return StateBlock::descriptor();
}
