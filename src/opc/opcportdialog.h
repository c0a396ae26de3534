#pragma once

#include "nodedialog.h"

class OpcBlock;
class QComboBox;

// The dialog of the OPC blocks: page 0 chooses the block's port from a list of the four ports of
// its kind.
class OPCPortDialog : public NodeDialog
{
    Q_OBJECT

public:
    OPCPortDialog(DialogView* view, OpcBlock* block);

    QComboBox* portList() const { return m_ports; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    // Every activation counts, also of the entry already shown.
    void on_port_activated(int index);

private:
    OpcBlock* m_block;
    QComboBox* m_ports = nullptr;
};
