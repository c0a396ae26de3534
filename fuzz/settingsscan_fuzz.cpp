// What the settings reader hands to libxml2 (SettingsText): whatever the bytes, libxml2 takes no
// start tag of more attributes than the bound from that text. The oracle is libxml2 itself, set up
// as RootChildParser sets it up (recover mode, UTF-8 from the root's start tag on, no network,
// every entity read as nothing). The first byte picks a bound of 1 to 3, so that short inputs
// reach it.
#include "fuzztargets.h"

#include "emptyentity.h"
#include "settingstext.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <algorithm>

namespace {

void ignoreMessage(void*, const char*, ...) {}

template <typename Error>
void ignoreError(void*, Error*)
{}

void startElement(void* data, const xmlChar*, const xmlChar*, const xmlChar*, int namespaces, const xmlChar**,
                  int attributes, int, const xmlChar**)
{
    int& most = *static_cast<int*>(data);
    most = std::max(most, attributes + namespaces);
}

xmlEntityPtr nothing(void*, const xmlChar*)
{
    return emptyEntity();
}

// The most attributes and namespace declarations libxml2 takes from one start tag of text.
int mostAttributes(const QByteArray& text)
{
    int most = 0;
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.serror = &ignoreError;
    handler.startElementNs = startElement;
    handler.getEntity = nothing;
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, &most, nullptr, 0, nullptr);
    if (!context)
        return 0;
    xmlCtxtUseOptions(context,
                      XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOENT);
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    xmlParseChunk(context, text.constData(), int(text.size()), 1);
    xmlFreeParserCtxt(context);
    return most;
}

} // namespace

int fuzzSettingsScan(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int bound = 1 + data[0] % 3;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (mostAttributes(SettingsText::prepare(bytes, bound).utf8) > bound)
        __builtin_trap();
    return 0;
}

#ifndef TESVIEW_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzSettingsScan(data, size);
}
#endif
