#pragma once

#include "nodes/chart/chartnode.h"

#include <QString>

#include <atomic>

class State;

// Stands in a flow-control program for one function-block program (main type 1): a transition
// on "I1" starts the program, and its end with exit code 1, 2 or 3 leads on along "A", "B" or "C".
class StateBlock : public ChartNode
{
    Q_OBJECT

public:
    StateBlock(StateChart* chart, QGraphicsScene* canvas, unsigned short subType, unsigned id);
    ~StateBlock() override;

    static NodeDescriptor descriptor();
    // Reads the block and binds it to its program, opening the program file when needed; null,
    // and reason when given says why, when the element is damaged or the program cannot be found
    // or opened. File names resolve against the chart's folder.
    static StateBlock* load(QGraphicsScene* canvas, xmlNode* element, StateChart* chart, QString* reason = nullptr);
    // The hook for choosing another file when the program cannot be found; this platform offers
    // none and gives a null string.
    static QString selectAlternativeFile(const QString& fileName, const QString& reason);

    void setState(State* program);
    State* getState() const { return _state; }
    unsigned getStateId() const;
    bool running() override { return m_running.load(); }
    void setPause(bool on);
    void doSingleStep(unsigned n);
    void setRootDir(const QString& dir) { m_rootDir = dir; }
    QString getSavedStateFileName(bool absolute) const { return absolute ? m_absName : m_relativeName; }

    QMap<QString, QString> saveParams() override;
    void setParams(QMap<QString, QString> params) override;
    void asyncDataExchange(void* data, Slot* receiver, Slot* sender) override;
    // The program's run has stopped; fires the outputs when it is the run this block started and
    // it ended by itself with an exit code.
    void stateStopped(unsigned run);
    // The program now has another file: the block shows its new name, and the chart, which
    // writes the file name, is edited.
    void followProgramFile();
    // The program is being destroyed before the block.
    void forgetState() { _state = nullptr; }

protected:
    void customStop() override;
    void customReset() override;

private:
    enum class Lookup { Bound, NotFound, Refused };

    // Each failure leaves its reason in reason.
    Lookup bindOpen(const QString& fileName, QString* reason);
    bool findProgram(QString* reason);
    bool openProgramFile(const QString& fileName, QString* reason);
    // Both run under the chart's net lock, as does the decision in stateStopped.
    void startProgram();
    void stopProgram();

    // Cleared, under the chart's net lock, before any stop this block or its chart makes: an end
    // that arrives afterwards, in whatever thread, then leads nowhere.
    std::atomic<bool> m_running{false};
    std::atomic<unsigned> m_run{0};
    State* _state = nullptr;
    QString m_absName;
    QString m_relativeName;
    QString m_rootDir;
};

ChartNode* StateBlock_create(StateChart* chart, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id);
