// The scan ahead of libxml2 in the settings reader (TagScan): whatever the bytes, libxml2 takes no
// start tag of more attributes, and no list of an attribute declaration of more values, than the
// bound from the part the scan hands over. The oracle is
// libxml2 itself, set up as RootChildParser sets it up (recover mode, no network, every entity
// read as nothing). The first byte picks a bound of 1 to 3, so that short inputs reach it.
#include "fuzztargets.h"

#include "emptyentity.h"
#include "tagscan.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cstring>

namespace {

struct Oracle
{
    QByteArrayView bytes;
    qsizetype delivered = 0;
    int most = 0;
};

void ignoreMessage(void*, const char*, ...) {}

int read(void* context, char* buffer, int length)
{
    auto* oracle = static_cast<Oracle*>(context);
    const qsizetype n = std::min<qsizetype>(length, oracle->bytes.size() - oracle->delivered);
    if (n <= 0)
        return 0;
    std::memcpy(buffer, oracle->bytes.data() + oracle->delivered, std::size_t(n));
    oracle->delivered += n;
    return int(n);
}

void startElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*, int namespaces, const xmlChar**,
                  int attributes, int defaulted, const xmlChar**)
{
    auto* oracle = static_cast<Oracle*>(static_cast<xmlParserCtxtPtr>(context)->_private);
    oracle->most = std::max(oracle->most, attributes - defaulted + namespaces);
}

void attributeDeclaration(void* context, const xmlChar*, const xmlChar*, int, int, const xmlChar*,
                          xmlEnumerationPtr values)
{
    auto* oracle = static_cast<Oracle*>(static_cast<xmlParserCtxtPtr>(context)->_private);
    int count = 0;
    for (xmlEnumerationPtr value = values; value; value = value->next)
        ++count;
    oracle->most = std::max(oracle->most, count);
    xmlFreeEnumeration(values);
}

// The most attributes and namespace declarations libxml2 takes from one start tag of bytes, or
// values into one list of a declaration.
int mostAttributes(QByteArrayView bytes)
{
    Oracle oracle{bytes};
    xmlSAXHandler handler;
    xmlSAXVersion(&handler, 2);
    handler.serror = [](void*, xmlErrorPtr) {};
    handler.startElementNs = startElement;
    handler.attributeDecl = attributeDeclaration;
    handler.comment = nullptr;
    handler.processingInstruction = nullptr;
    handler.reference = nullptr;
    handler.entityDecl = [](void*, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {};
    handler.unparsedEntityDecl = [](void*, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {};
    handler.getEntity = [](void*, const xmlChar*) { return emptyEntity(); };
    handler.getParameterEntity = [](void*, const xmlChar*) { return emptyEntity(); };
    xmlParserCtxtPtr context = xmlCreateIOParserCtxt(&handler, nullptr, read, nullptr, &oracle, XML_CHAR_ENCODING_NONE);
    if (!context)
        return 0;
    context->_private = &oracle;
    xmlCtxtUseOptions(context, XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    xmlParseDocument(context);
    xmlFreeDoc(context->myDoc);
    context->myDoc = nullptr;
    xmlFreeParserCtxt(context);
    return oracle.most;
}

} // namespace

int fuzzSettingsScan(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int bound = 1 + data[0] % 3;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const TagScan scan = TagScan::scan(bytes, bound);
    if (mostAttributes(bytes.first(scan.end)) > bound)
        __builtin_trap();
    return 0;
}

#ifndef TESVIEW_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzSettingsScan(data, size);
}
#endif
