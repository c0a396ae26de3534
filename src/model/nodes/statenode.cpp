/*
 * Keeps a table of block factories by main type, creates blocks from it, and saves and loads what
 * a block's XML element holds beyond the part NodeElement handles: active flag, dialog place, slot
 * counts and scaling. Loading checks the type numbers, maps old types to present ones, creates the
 * block and then lets it read its own element, so a type must be registered before a file using it
 * is loaded. The open dialog is shared between threads through one pointer guarded by the node
 * mutex. A dialog place read from a file waits in the block until showDialog is called with
 * restore set.
 */
#include "statenode.h"
#include "core/xmlsink.h"

#include "core/crossthreadpost.h"
#include "core/fileinteger.h"
#include "core/zxml.h"
#include "nodes/node/nodeelement.h"
#include "nodes/oldtypes.h"
#include "nodes/slots/dataslot.h"
#include "nodes/slots/slot.h"
#include "sheet/consttable.h"
#include "sheet/dialoghost.h"
#include "sheet/state.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// Built on first call, so a maker can be installed during static initialization, whatever order
// the source files are initialized in.
StateNode::DialogFactory& defaultDialogFactory()
{
    static StateNode::DialogFactory factory;
    return factory;
}

QMap<unsigned short, StateNode::DialogFactory>& dialogFactories()
{
    static QMap<unsigned short, StateNode::DialogFactory> makers;
    return makers;
}

// Side 1, index 2 gives "s1c2". Saving and loading both take the name from here, and it is part of
// the file format: a change would leave the scaling in existing files unread.
QString slotElementName(unsigned side, unsigned index)
{
    return QStringLiteral("s%1c%2").arg(side).arg(index);
}

// Paired by index with sideCounts below and with sideNames in readSlots; all three must keep the
// same order.
const SlotPosition_t::slotposition_t sides[] = {SlotPosition_t::LEFT, SlotPosition_t::RIGHT, SlotPosition_t::TOP,
                                                SlotPosition_t::BOTTOM};
const char* const sideCounts[] = {"nleft", "nright", "ntop", "nbottom"};

} // namespace

StateNode::StateNode(State* program, QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d)
    : Node(canvas, id, d, program), m_program(program)
{}

StateNode::~StateNode()
{
    // dialog() has released the node mutex by the time close() runs, so a notifyDialogRemoval
    // caused by closing can take it.
    if (QWidget* open = dialog())
        open->close();
}

NodeDescriptor StateNode::descriptor()
{
    static const NodeDescriptor base = [] {
        NodeDescriptor d = Node::descriptor();
        d.addParentType(NodeType_t::STATENODE);
        return d;
    }();
    return base;
}

QMap<unsigned short, StateNode::Factory>& StateNode::createFunctions()
{
    static QMap<unsigned short, Factory> registry;
    return registry;
}

bool StateNode::registerType(unsigned short mainType, Factory factory, DialogFactory dialog)
{
    if (!factory)
        return false;
    // When the same factory is entered again, the dialog argument is dropped too; a registered
    // type's dialog maker changes only through setDialogFactory.
    const auto entered = createFunctions().constFind(mainType);
    if (entered != createFunctions().cend())
        return *entered == factory;
    createFunctions().insert(mainType, factory);
    setDialogFactory(mainType, std::move(dialog));
    return true;
}

void StateNode::setDialogFactory(unsigned short mainType, DialogFactory dialog)
{
    if (dialog)
        dialogFactories().insert(mainType, std::move(dialog));
    else
        dialogFactories().remove(mainType);
}

StateNode* StateNode::create(State* program, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id)
{
    // registerType refuses a null factory, so null here means the main type is unknown; load turns
    // that into a refusal.
    const Factory factory = createFunctions().value(d.getMainType(), nullptr);
    return factory ? factory(program, canvas, d, id) : nullptr;
}

void StateNode::setDefaultDialogFactory(DialogFactory factory)
{
    defaultDialogFactory() = std::move(factory);
}

// ---- saving ----------------------------------------------------------------------------------

bool StateNode::save(XmlSink& out)
{
    NodeElement::Additions additions;
    additions.attributes = [this](XmlSink& sink) {
        sink.attribute("identifier", _descriptor.getIdentifier());
        // The pending state is saved, not the one in effect, matching the setNextActive call in
        // load.
        sink.attribute("active", isNextActive() ? 1LL : 0LL);
    };
    additions.workspace = [this](XmlSink& sink) { writeDialogPlace(sink); };
    additions.children = [this](XmlSink& sink) { writeSlots(sink); };
    NodeElement::write(out, "node", *this, additions);
    return true;
}

void StateNode::writeDialogPlace(XmlSink& out)
{
    DialogHost* host = m_program ? m_program->getDialogView() : nullptr;
    QWidget* open = dialog();
    // With no element written, loading leaves m_restoreDialog false and the dialog stays closed.
    if (!open || !host)
        return;
    out.startElement("dialog");
    const QPoint p = host->childPos(open);
    const QSize s = host->childSize(open);
    out.attribute("x", static_cast<long long>(p.x()));
    out.attribute("y", static_cast<long long>(p.y()));
    out.attribute("width", static_cast<long long>(s.width()));
    out.attribute("height", static_cast<long long>(s.height()));
    out.endElement();
}

void StateNode::writeSlots(XmlSink& out) const
{
    out.startElement("slots");
    for (int i = 0; i < 4; ++i)
        out.attribute(sideCounts[i], static_cast<long long>(_descriptor.numSlots(sides[i])));
    for (unsigned n = 0; n < _descriptor.numSlots(); ++n) {
        const SlotDescriptor& sd = _descriptor.getSlot(n);
        // A slot that is no DataSlot has no scaling to save and gets no element, though the side
        // counts above still include it.
        auto* slot = dynamic_cast<DataSlot*>(getSlot(SlotPosition_t::slotposition_t(sd.side), sd.index));
        if (!slot)
            continue;
        // The byte array needs a name of its own: constData() points into it and must stay valid
        // during startElement.
        const QByteArray name = slotElementName(sd.side, sd.index).toLatin1();
        out.startElement(name.constData());
        out.attribute("func", static_cast<long long>(slot->getScaleFunction()));
        const char* const params[] = {"a", "b", "c", "d"};
        for (unsigned i = 0; i < 4; ++i)
            out.attribute(params[i], double(slot->getParameter(i)));
        out.endElement();
    }
    out.endElement();
}

// ---- loading ---------------------------------------------------------------------------------

StateNode* StateNode::load(QGraphicsScene* canvas, xmlNode* element, State* program, QString* reason)
{
    const QString mainText = zxmlGetProperty(element, "maintype");
    const QString subText = zxmlGetProperty(element, "subtype");
    // Only the exact text "0" makes the block inactive; other text leaves it active.
    const bool active = zxmlGetProperty(element, "active") != QLatin1String("0");
    const unsigned id = readFileId(element, "id");
    // Text that is no number reads as 0: a main type of 0 is refused, a sub-type of 0 is the first.
    const FileInteger storedMain(mainText, 1, 0xffff);
    const FileInteger storedSub(subText, 0, 0xffff);
    if (!storedMain.isInRange())
        //: %1: the text the file holds
        return NodeElement::refuse(
            reason, element,
            tr("its main type \"%1\" is not a whole number from 1 to 65535.").arg(NodeElement::excerpt(mainText)));
    if (!storedSub.isInRange())
        //: %1: the text the file holds
        return NodeElement::refuse(
            reason, element,
            tr("its sub-type \"%1\" is not a whole number from 0 to 65535.").arg(NodeElement::excerpt(subText)));
    int mainType = 0, subType = 0;
    // Runs after the range checks, so both stored numbers fit an int. The mapped main type, not
    // the stored one, picks the factory and appears in the refusal below.
    findOldType(int(storedMain.value()), int(storedSub.value()), &mainType, &subType);
    const NodeDescriptor wanted(static_cast<unsigned short>(mainType), static_cast<unsigned short>(subType),
                                zxmlGetProperty(element, "identifier"));
    StateNode* node = create(program, canvas, wanted, id);
    if (!node)
        //: %1: a number
        return NodeElement::refuse(reason, element, tr("its main type %1 is unknown.").arg(mainType));
    node->setNextActive(active);
    // The block belongs to this function until it is returned, so a failed read deletes it,
    // including any slots it has already grown.
    if (!node->readElement(element, reason)) {
        delete node;
        return nullptr;
    }
    // Comes after readElement because the table is to show the loaded name and value. The cast
    // gives null for blocks that are not constants.
    if (auto* constant = dynamic_cast<ConstantBlock*>(node))
        constant->updateView();
    return node;
}

bool StateNode::readElement(xmlNode* element, QString* reason)
{
    const auto readDialogPlace = [this](xmlNode* workspace) {
        xmlNode* d = zxmlGetChildByName(workspace, "dialog");
        if (!d)
            return;
        m_restoreDialog = true;
        // Held far beyond any screen here; the dialog area brings the dialog into its contents.
        const auto read = [d](const char* name) { return int(readFileInteger(d, name, 0, MAXFILECOORDINATE).value()); };
        m_dialogPos = QPoint(read("x"), read("y"));
        m_dialogSize = QSize(read("width"), read("height"));
    };
    // Slots are read only if the common part succeeded, so the first failure is the one reported.
    return NodeElement::read(element, *this, readDialogPlace, reason) && readSlots(element, reason);
}

bool StateNode::readSlots(xmlNode* element, QString* reason)
{
    // Without this element the block keeps the slots and scaling it was constructed with, and
    // loading goes on.
    xmlNode* slotsElement = zxmlGetChildByName(element, "slots");
    if (!slotsElement)
        return true;
    const char* const sideNames[] = {QT_TR_NOOP("left"), QT_TR_NOOP("right"), QT_TR_NOOP("top"), QT_TR_NOOP("bottom")};
    for (int i = 0; i < 4; ++i) {
        // Text that is no number reads as 0, which changes nothing; a count out of range comes only
        // from a damaged file.
        const QString text = zxmlGetProperty(slotsElement, sideCounts[i]);
        const FileInteger count(text, 0, MAXSLOTSPERSIDE);
        if (!count.isInRange()) {
            //: %1: left, right, top or bottom, %2: the text the file holds, %3: the largest count
            NodeElement::refuse(reason, element,
                                tr("its count of slots on the %1 is \"%2\", not a whole number from 0 to %3.")
                                    .arg(tr(sideNames[i]), NodeElement::excerpt(text),
                                         QString::number(MAXSLOTSPERSIDE)));
            return false;
        }
        // Counts only grow: with 3 slots on a side, a stored 2 changes nothing and a stored 5
        // makes it 5.
        if (unsigned(count.value()) > _descriptor.numSlots(sides[i]))
            setNumSlots(sides[i], unsigned(count.value()));
    }
    // Runs after the counts are applied, so added slots get their scaling too. The walk ends at
    // the first index without a slot.
    for (unsigned n = 0; Slot* slot = getSlot(n); ++n) {
        auto* data = dynamic_cast<DataSlot*>(slot);
        const SlotDescriptor& sd = slot->getDescriptor();
        // Found by name, so the order of the elements does not matter; a slot without one keeps
        // its present scaling.
        xmlNode* e = zxmlGetChildByName(slotsElement, slotElementName(sd.side, sd.index));
        if (!data || !e)
            continue;
        const unsigned func = zxmlGetProperty(e, "func").toUInt();
        // An index the slot does not offer can only come from a damaged file: no scaling.
        data->setScaleFunction(func < unsigned(data->getFunctionList().size()) ? func : 0);
        const char* const params[] = {"a", "b", "c", "d"};
        for (unsigned p = 0; p < 4; ++p)
            data->setParameter(p, zxmlGetProperty(e, params[p]).toFloat());
    }
    return true;
}

// ---- dialogs ---------------------------------------------------------------------------------

QWidget* StateNode::dialog()
{
    // The lock covers only the reading of the pointer. Code in other threads that uses the dialog
    // itself should go through withDialog or postToDialog, which hold the mutex meanwhile.
    QMutexLocker locker(nodeMutex());
    return m_dialog.data();
}

void StateNode::postToDialog(QEvent* event)
{
    // Takes over the event, which must come from new: it is deleted here when no dialog is open.
    // The lock is held while posting, so notifyDialogRemoval cannot clear the pointer in between.
    QMutexLocker locker(nodeMutex());
    if (m_dialog)
        TesView::postAcrossThreads(m_dialog.data(), event);
    else
        delete event;
}

QWidget* StateNode::createDialog(DialogHost* view)
{
    const DialogFactory own = dialogFactories().value(_descriptor.getMainType());
    // A maker that returns null counts as having none, and the default maker gets its turn.
    if (QWidget* made = own ? own(view, this) : nullptr)
        return made;
    return defaultDialogFactory() ? defaultDialogFactory()(view, this) : nullptr;
}

void StateNode::notifyDialogRemoval()
{
    QMutexLocker locker(nodeMutex());
    m_dialog = nullptr;
}

// Makes the block's dialog and remembers it; null when no dialog came back.
QWidget* StateNode::openDialog(DialogHost* view)
{
    // The maker runs without the mutex, so it may call dialog() on this block; only storing the
    // pointer is locked.
    QWidget* d = createDialog(view);
    if (d) {
        QMutexLocker locker(nodeMutex());
        m_dialog = d;
    }
    return d;
}

void StateNode::showDialog(DialogHost* view, bool restore)
{
    if (restore) {
        // A block whose file held no dialog place opens nothing here.
        QWidget* d = m_restoreDialog ? openDialog(view) : nullptr;
        if (!d)
            return;
        d->show();
        if (view)
            view->placeChild(d, m_dialogPos, m_dialogSize);
        return;
    }
    if (QWidget* open = dialog()) {
        // Called by name because QWidget declares no such method; the dialog must offer it as a
        // slot or invokable method for the call to have an effect.
        QMetaObject::invokeMethod(open, "setAttention");
        return;
    }
    if (QWidget* d = openDialog(view)) {
        d->setWindowTitle(_descriptor.getMainName());
        d->show();
    }
}
