#pragma once

#include "core/vector.h"
#include "nodes/statenode.h"

#include <QImage>
#include <QMap>
#include <QMutex>
#include <QString>

#include <vector>

// Shows up to ten input vectors as lines from a common origin in its dialog (main type 21). The
// cycle copies the inputs and asks an open dialog to redraw; all drawing happens in the GUI thread.
//
// Threads: the cycle writes the copy under the block's mutex, the drawing and the dialog's change
// of the input count take the same mutex. The pictures belong to the GUI thread.
class VectorView : public StateNode
{
public:
    static constexpr unsigned MININPUTS = 1;
    static constexpr unsigned MAXINPUTS = 10;

    VectorView(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // Any thread: the inputs of the latest cycle, in input order.
    std::vector<Vector> vectors() const;
    // GUI thread: sets the number of inputs, also while the program runs; returns the count
    // reached (an input that a net feeds is not removed).
    unsigned setNumInputs(unsigned count);

    // GUI thread. Null when no picture was given or it could not be read.
    const QImage& background() const { return m_background; }
    const QImage& foreground() const { return m_foreground; }

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    void customRead() override;
    int customStep() override;

private:
    mutable QMutex m_mutex; // guards m_vectors between the cycle, the drawing and the dialog
    std::vector<Vector> m_vectors;
    QImage m_background;
    QImage m_foreground;
    QString m_backgroundFile;
    QString m_foregroundFile;
};
