#include "stateblock.h"

#include "core/filenames.h"
#include "nodes/maintypes.h"
#include "nodes/node/nodeelement.h"
#include "nodes/slots/slot.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"
#include "sheet/statechart.h"
#include "sheet/statemanager.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

namespace {

const char* const RUNNINGPICTURE = "stateblock_run.png";

} // namespace

StateBlock::StateBlock(StateChart* chart, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : ChartNode(chart, canvas, id, descriptor() + subType)
{}

StateBlock::~StateBlock()
{
    // A program still running for this block must not report its end to a block that is gone.
    if (_state) {
        bool wasRunning = false;
        {
            QMutexLocker locker(getChart()->netMutex());
            wasRunning = m_running.exchange(false);
        }
        if (wasRunning)
            _state->stop();
        _state->release(this);
    }
}

NodeDescriptor StateBlock::descriptor()
{
    static const NodeDescriptor type = [] {
        NodeDescriptor d = ChartNode::descriptor();
        d.setMainName(QString());
        d.setMainType(MainType::ProgramBlock);
        d.setHelp(QStringLiteral("stateblock.html"));
        d.addSubType(QString(), QStringLiteral("stateblock.png"));
        d.addTransitionSlot(tr("I%1").arg(1), IoDir_t::INPUT, SlotPosition_t::LEFT, false);
        //: Program exit A
        d.addTransitionSlot(tr("A"), IoDir_t::OUTPUT, SlotPosition_t::RIGHT, false);
        //: Program exit B
        d.addTransitionSlot(tr("B"), IoDir_t::OUTPUT, SlotPosition_t::RIGHT, false);
        //: Program exit C
        d.addTransitionSlot(tr("C"), IoDir_t::OUTPUT, SlotPosition_t::RIGHT, false);
        ChartNode::createFunctions().insert(1, StateBlock_create);
        return d;
    }();
    return type;
}

ChartNode* StateBlock_create(StateChart* chart, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id)
{
    return new StateBlock(chart, canvas, d.getSubType(), id);
}

void StateBlock::setState(State* program)
{
    if (!program || program == _state)
        return;
    if (_state)
        _state->release(this);
    _state = program;
    setMainName(program->getName());
    program->aquire(this);
}

void StateBlock::followProgramFile()
{
    if (!_state)
        return;
    setMainName(_state->getName());
    getChart()->setEdited();
}

unsigned StateBlock::getStateId() const
{
    return _state ? _state->getId() : 0;
}

void StateBlock::setPause(bool on)
{
    if (_state)
        _state->setPause(on);
}

void StateBlock::doSingleStep(unsigned n)
{
    if (_state)
        _state->doSingleStep(n);
}

QMap<QString, QString> StateBlock::saveParams()
{
    QMap<QString, QString> params;
    if (_state) {
        params.insert(QStringLiteral("abs"), _state->getFileName());
        params.insert(QStringLiteral("relative"), getRelativeFilename(_state->getFileName(), m_rootDir));
    }
    return params;
}

void StateBlock::setParams(QMap<QString, QString> params)
{
    m_absName = params.value(QStringLiteral("abs"));
    m_relativeName = params.value(QStringLiteral("relative"));
}

// ---- running ----------------------------------------------------------------------------------

void StateBlock::asyncDataExchange(void* data, Slot* receiver, Slot* sender)
{
    const unsigned side = receiver->getDescriptor().side;
    if (side == SlotPosition_t::LEFT) {
        // A program block's end reaches only the blocks that hang at the output of its exit code.
        if (data && int(sender->getDescriptor().index) != *static_cast<const int*>(data) - 1)
            return;
        startProgram();
    } else if (side == SlotPosition_t::RIGHT) {
        // A "Synchronize Or" downstream fired: this program's end must fire nothing.
        stopProgram();
    }
}

void StateBlock::startProgram()
{
    if (!_state)
        return;
    if (getChart()->isPaused())
        _state->setPause(true);
    // Marked before the start: a program can end in the program thread before start() returns.
    m_running.store(true);
    setPixmap(QString::fromLatin1(RUNNINGPICTURE), false);
    // The run can end in the program thread before start() returns; its end waits for the net lock
    // this call runs under, so it finds the run's number already in place.
    m_run.store(_state->start(getChart()));
}

void StateBlock::stopProgram()
{
    m_running.store(false);
    if (_state)
        _state->stop();
}

void StateBlock::stateStopped(unsigned run)
{
    // Stopped by its chart or by a successor: the end leads nowhere. Checked before the lock, which
    // a successor's stop holds while it stops this program.
    if (!m_running.load())
        return;
    // The user may edit the chart's nets in the GUI thread while this end fires them, and the
    // chart's timer must not see the moment between this program and the next.
    QMutexLocker locker(getChart()->netMutex());
    if (!m_running.load() || run != m_run.load())
        return;
    m_running.store(false);
    // Before firing: a block that starts itself again shows its running picture last.
    resetPixmap(false);
    int code = _state ? _state->getExitCode() : 0;
    if (code <= 0)
        return;
    for (unsigned i = 0; i < getDescriptor().numRightSlots(); ++i) {
        if (Slot* out = getSlot(SlotPosition_t::RIGHT, i))
            out->callInputSlots(&code);
    }
}

void StateBlock::customStop()
{
    {
        QMutexLocker locker(getChart()->netMutex());
        m_running.store(false);
    }
    if (_state)
        _state->stop();
    resetPixmap(false);
}

void StateBlock::customReset()
{
    m_running.store(false);
}

// ---- finding the program ----------------------------------------------------------------------

StateBlock* StateBlock::load(QGraphicsScene* canvas, xmlNode* element, StateChart* chart, QString* reason)
{
    QString why;
    ChartNode* node = ChartNode::load(canvas, element, chart, &why);
    auto* block = qobject_cast<StateBlock*>(node);
    if (node && !block)
        why = NodeElement::refusal(element, tr("only a program block belongs in a stateblock element."));
    if (!block || !block->findProgram(&why)) {
        delete node;
        if (reason)
            *reason = why;
        return nullptr;
    }
    return block;
}

QString StateBlock::selectAlternativeFile(const QString& fileName, const QString& reason)
{
    Q_UNUSED(fileName)
    Q_UNUSED(reason)
    return QString();
}

// A program that is open is bound as it is. A flow-control program is refused here, without a
// question: a load runs unattended from the command line, and a chart that names itself or
// another chart could only ever be refused.
StateBlock::Lookup StateBlock::bindOpen(const QString& fileName, QString* reason)
{
    StateManager* registry = getChart()->registry();
    StateBase* open = registry ? registry->find(fileName) : nullptr;
    if (!open)
        return Lookup::NotFound;
    if (open->kind() == StateBase_t::STATE) {
        setState(static_cast<State*>(open));
        return Lookup::Bound;
    }
    *reason = open == getChart()
        //: %1: the flow-control program's own file, which one of its program blocks names
        ? tr("A program block names %1, this flow-control program's own file, instead of a "
             "function-block program.")
              .arg(fileName)
        : tr("%1 is not a function-block program.").arg(fileName);
    return Lookup::Refused;
}

// Looks among the open programs under the stored relative name, then for the file under the
// relative name in the chart's folder, the stored absolute name and the absolute name's bare
// file name in the chart's folder. The first file that exists decides.
bool StateBlock::findProgram(QString* reason)
{
    const QDir chartDir = QFileInfo(getChart()->getFileName()).absoluteDir();
    if (const Lookup found = bindOpen(m_relativeName, reason); found != Lookup::NotFound)
        return found == Lookup::Bound;
    QStringList candidates{chartDir.absoluteFilePath(m_relativeName)};
    if (!m_absName.isEmpty()) {
        candidates.append(QFileInfo(m_absName).absoluteFilePath());
        candidates.append(chartDir.absoluteFilePath(QFileInfo(m_absName).fileName()));
    }
    for (const QString& candidate : candidates) {
        if (const Lookup found = bindOpen(candidate, reason); found != Lookup::NotFound)
            return found == Lookup::Bound;
        if (QFileInfo(candidate).isFile())
            return openProgramFile(candidate, reason);
    }
    const QString other = selectAlternativeFile(candidates.last(), QString());
    if (!other.isEmpty())
        return openProgramFile(QFileInfo(other).absoluteFilePath(), reason);
    candidates.removeDuplicates();
    //: %1: the program's file name, %2: the files looked for
    *reason = tr("The program %1 cannot be found; looked for %2.")
                  .arg(QFileInfo(m_absName.isEmpty() ? m_relativeName : m_absName).fileName(),
                       candidates.join(QLatin1String(", ")));
    return false;
}

bool StateBlock::openProgramFile(const QString& fileName, QString* reason)
{
    const ProjectFile file(fileName);
    QString why = file.error();
    StateBase* program = file.isValid() && file.kind() == ProjectFile::FunctionBlockProgram
        ? getChart()->openProgram(fileName, file.root(), &why)
        : nullptr;
    if (file.isValid() && file.kind() != ProjectFile::FunctionBlockProgram) {
        //: %1: a file a program block names
        *reason = tr("%1 is not a function-block program.").arg(fileName);
        return false;
    }
    if (!program || program->kind() != StateBase_t::STATE) {
        //: %1: the program's file, %2: why it was refused
        *reason = why.isEmpty() ? tr("The program %1 cannot be loaded.").arg(fileName)
                                : tr("The program %1 cannot be loaded: %2").arg(fileName, why);
        return false;
    }
    setState(static_cast<State*>(program));
    return true;
}
