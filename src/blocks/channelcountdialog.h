#pragma once

#include "nodedialog.h"

class QSpinBox;

// A block dialog whose page 0 sets a number of channels; the block says how many it reached (a
// channel that a net holds is not removed).
class ChannelCountDialog : public NodeDialog
{
    Q_OBJECT

public:
    ChannelCountDialog(DialogView* view, StateNode* block, QString label, int minimum, int maximum);

    QSpinBox* countBox() const { return m_spinBox; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;
    virtual unsigned channels() const = 0;
    // Returns the count reached.
    virtual unsigned setChannels(unsigned count) = 0;

private slots:
    void valueChanged(int n);

private:
    QString m_label;
    int m_minimum;
    int m_maximum;
    QSpinBox* m_spinBox = nullptr;
};
