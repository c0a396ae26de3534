// The settings reader against libxml2 itself: whatever the bytes, where libxml2 reads the text the
// reader decodes without an error (xmlReadMemory without recover, the declared encoding ignored as
// the reader ignores it), the reader finds nothing wrong but a reference to an entity or one of
// its bounds, and hands over the root's element children of libxml2's tree, with their attributes.
#include "fuzztargets.h"

#include "rootchildparser.h"
#include "settingstext.h"

#include <QStringList>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <optional>

namespace {

void ignoreMessage(void*, const char*, ...) {}

template <typename Error>
void countError(void* errors, Error error)
{
    if (error && error->level >= XML_ERR_ERROR)
        ++*static_cast<int*>(errors);
}

QString qualified(const xmlNs* ns, const xmlChar* name)
{
    const QString local = QString::fromUtf8(reinterpret_cast<const char*>(name));
    return ns && ns->prefix ? QString::fromUtf8(reinterpret_cast<const char*>(ns->prefix)) + u':' + local : local;
}

// An element as "name a=v b=w", its attributes in order of name.
QString described(const QString& name, QStringList attributes)
{
    std::sort(attributes.begin(), attributes.end());
    attributes.prepend(name);
    return attributes.join(u' ');
}

// The root's element children of libxml2's tree; unset when libxml2 reports an error.
std::optional<QStringList> treeChildren(const QByteArray& text)
{
    int errors = 0;
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    xmlSetStructuredErrorFunc(&errors, countError);
    xmlDocPtr doc =
        xmlReadMemory(text.constData(), int(text.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_IGNORE_ENC);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlSetGenericErrorFunc(nullptr, nullptr);
    if (!doc || errors > 0) {
        xmlFreeDoc(doc);
        return std::nullopt;
    }
    QStringList children;
    const xmlNode* root = xmlDocGetRootElement(doc);
    for (const xmlNode* child = root ? root->children : nullptr; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        QStringList attributes;
        for (const xmlAttr* a = child->properties; a; a = a->next) {
            xmlChar* value = xmlNodeListGetString(doc, a->children, 1);
            attributes.append(qualified(a->ns, a->name) + u'='
                              + QString::fromUtf8(value ? reinterpret_cast<const char*>(value) : ""));
            xmlFree(value);
        }
        children.append(described(qualified(child->ns, child->name), attributes));
    }
    xmlFreeDoc(doc);
    return children;
}

} // namespace

int fuzzSettingsRead(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList read;
    RootChildParser parser;
    parser.parse(bytes, [&read](const SettingsElement& element) {
        QStringList attributes;
        for (auto it = element.attributes.cbegin(); it != element.attributes.cend(); ++it)
            attributes.append(it.key() + u'=' + it.value());
        read.append(described(element.name, attributes));
    });
    const SettingsText text = SettingsText::decode(bytes);
    if (!text.problem.isEmpty())
        return 0;
    const std::optional<QStringList> children = treeChildren(text.utf8);
    if (!children)
        return 0;
    const QString problem = parser.problem();
    if (problem.contains(QLatin1String("a reference to the entity")) || problem.contains(QLatin1String("more than")))
        return 0;
    if (!problem.isEmpty() || read != *children)
        __builtin_trap();
    return 0;
}

#ifndef TESVIEW_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzSettingsRead(data, size);
}
#endif
