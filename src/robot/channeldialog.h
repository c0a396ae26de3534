#pragma once

#include "nodedialog.h"

#include <QStringList>

#include <functional>

class QComboBox;

// The dialog of a block bound to one numbered part of the robot (a sensor, an input, an output):
// one list, " --- " first and then the robot's channels as counted when the page is built.
// Choosing position k, also the one already shown, marks the program edited and hands k to the
// block; k is the block's own index (0: none).
class ChannelDialog : public NodeDialog
{
    Q_OBJECT

public:
    using Choose = std::function<void(unsigned)>;
    using Choices = std::function<QStringList()>;
    using Current = std::function<unsigned()>;

    ChannelDialog(DialogView* view, StateNode* block, Choices choices, Current current, Choose choose);
    // The dialog of a channel block (digital and analog inputs and outputs, relay).
    static QWidget* forChannelBlock(DialogHost* host, StateNode* node);
    // The dialog of a distance block: its list follows the robot's sensor count.
    static QWidget* forDistance(DialogHost* host, StateNode* node);

    QComboBox* list() const { return m_list; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void channelChosen(int position);

private:
    const Choices m_choices;
    const Current m_current;
    const Choose m_choose;
    QComboBox* m_list = nullptr;
};
