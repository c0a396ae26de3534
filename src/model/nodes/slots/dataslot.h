#pragma once

#include "nodes/slots/slot.h"

#include <QStringList>

// Base of the connectors that carry data from one output to any number of inputs: adds an
// optional scale function with parameters a-d and the data connection test.
class DataSlot : public Slot
{
public:
    bool allowsConnection(const Net* net) override;
    bool isScaled() const override { return m_function != 0; }

    const QStringList& getFunctionList() const { return m_functions; }
    unsigned getScaleFunction() const { return m_function; }
    void setScaleFunction(unsigned f);
    float getParameter(unsigned number) const;
    void setParameter(unsigned number, float value);

protected:
    DataSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node);

    float a() const { return m_params[0]; }
    float b() const { return m_params[1]; }
    float c() const { return m_params[2]; }
    float d() const { return m_params[3]; }

    QStringList m_functions;

private:
    unsigned m_function = 0;
    float m_params[4] = {0, 0, 0, 0};
};
