// The project file of a function-block program: the document, the sheet's attributes, its blocks
// and its nets.
#include "core/fileinteger.h"
#include "core/shellhooks.h"
#include "core/xmltextwriter.h"
#include "core/zxml.h"
#include "nodes/net.h"
#include "nodes/node/nodeelement.h"
#include "nodes/slots/slot.h"
#include "nodes/statenode.h"
#include "sheet/fileids.h"
#include "sheet/state.h"

#include <QSet>
#include <QSplitter>

#include <cassert>
#include <limits>

#include <libxml/parser.h>

QByteArray State::toXml()
{
    if (auto* splitter = qobject_cast<QSplitter*>(getWidget()); splitter && splitter->sizes().size() >= 2) {
        m_size0 = splitter->sizes().at(0);
        m_size1 = splitter->sizes().at(1);
    }
    // A block takes about 600 bytes of text and a net about 300; one reservation for the lot.
    XmlTextWriter out(1024 + 640 * nodeList().size() + 320 * nets().size());
    out.startElement("model");
    out.attribute("type", QStringLiteral("state"));
    out.attribute("mode", static_cast<long long>(getStepMode()));
    out.attribute("sortIndex", m_sortIndexShown ? 1LL : 0LL);
    out.attribute("size0", static_cast<long long>(m_size0));
    out.attribute("size1", static_cast<long long>(m_size1));
    commonSave(out);
    for (Node* n : nodeList())
        n->save(out);
    for (Net* net : nets())
        net->save(out);
    return out.finish();
}

bool State::save()
{
    assert(isNamed() && "_isNamed == true");
    return writeDocument(toXml());
}

bool State::load(xmlNode* root)
{
    if (const QString shared = FileIds::sharedIdRefusal(root, {"node"}); !shared.isEmpty()) {
        setLoadError(shared);
        return false;
    }
    commonLoad(root);
    if (!loadNodes(root))
        return false;
    if (const int dropped = loadNets(root); dropped > 0) {
        // Said once, while the user can still keep the file by not saving over it.
        ShellHooks::warning(tr("Loading %1 left out %2 of its nets: they name a missing block or break a "
                               "wiring rule.\nSaving the program will not bring them back.")
                                .arg(getFileName(), QString::number(dropped)));
    }
    clearEdited();
    setFileName(getFileName(), false);
    updateCaption();
    showDatatips(hasDatatips());
    readAttributes(root);
    renumber();
    reset();
    return true;
}

// Inserting the blocks one by one in their sorted place renumbers the rest of the list each time,
// which grows with the square of the blocks; they are sorted once when all are in.
bool State::loadNodes(xmlNode* root)
{
    m_loadingNodes = true;
    bool ok = true;
    for (xmlNode* child = root->children; child && ok; child = child->next) {
        if (!zxmlIsElement(child, "node"))
            continue;
        QString reason;
        StateNode* node = StateNode::load(canvas(), child, this, &reason);
        ok = node != nullptr;
        if (!ok) {
            setLoadError(reason);
            break;
        }
        node->show();
        ok = addNode(node);
        if (!ok) {
            delete node;
            //: %1: a number
            setLoadError(NodeElement::refusal(
                child, tr("its main type %1 is no function block.").arg(zxmlGetProperty(child, "maintype"))));
        }
    }
    m_loadingNodes = false;
    sortLoadedNodes();
    return ok;
}

// A net that cannot be rebuilt is lost; the rest of the program loads. An input is fed by one
// net only: a later net on the same first input is dropped. Returns how many were dropped.
int State::loadNets(xmlNode* root)
{
    int dropped = 0;
    QSet<const Slot*> fedInputs;
    for (const Net* net : std::as_const(m_nets)) {
        if (!net->getInputSlots().isEmpty())
            fedInputs.insert(net->getInputSlots().first());
    }
    for (xmlNode* child = root->children; child; child = child->next) {
        if (!zxmlIsElement(child, "net"))
            continue;
        Net* net = Net::load(canvas(), this, child, nullptr);
        if (!net) {
            ++dropped;
            continue;
        }
        const Slot* firstInput = net->getInputSlots().value(0);
        if (firstInput && fedInputs.contains(firstInput)) {
            delete net;
            ++dropped;
        } else {
            if (firstInput)
                fedInputs.insert(firstInput);
            m_nets.append(net);
        }
    }
    return dropped;
}

void State::readAttributes(xmlNode* root)
{
    const auto read = [root](const char* name, long long max) { return readFileInteger(root, name, 0, max).value(); };
    // Text that is no number reads as 0 each time: the stable mode, no pane heights, no sort index.
    setStepMode(StepMode_t::stepmode_t(read("mode", std::numeric_limits<unsigned>::max())));
    // No window is taller; the two heights together still fit an int.
    m_size0 = int(read("size0", MAXFILECOORDINATE));
    m_size1 = int(read("size1", MAXFILECOORDINATE));
    m_sortIndexShown = read("sortIndex", 1) > 0;
    if (m_sortIndexShown)
        showSortIndex(true);
}

// Ids in the file serve only to find the slots of nets while loading.
void State::renumber()
{
    setNextNodeId(1);
    for (Node* n : nodeList())
        n->setId(takeNextNodeId());
    unsigned netId = 1;
    for (Net* net : nets()) {
        net->setId(netId++);
        net->resetNetPointIds();
    }
    setNextNetId(netId);
}
