#pragma once

#include "nodes/slots/slot.h"

#include <QStringList>

#include <atomic>

// Base of the connectors that carry data from one output to any number of inputs: adds an
// optional scale function with parameters a-d and the data connection test.
class DataSlot : public Slot
{
public:
    bool allowsConnection(const Net* net) override;
    bool isScaled() const override { return m_function.load(std::memory_order_relaxed) != 0; }

    const QStringList& getFunctionList() const { return m_functions; }
    unsigned getScaleFunction() const { return m_function.load(std::memory_order_relaxed); }
    void setScaleFunction(unsigned f);
    float getParameter(unsigned number) const;
    void setParameter(unsigned number, float value);

protected:
    DataSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node);

    float a() const { return m_params[0].load(std::memory_order_relaxed); }
    float b() const { return m_params[1].load(std::memory_order_relaxed); }
    float c() const { return m_params[2].load(std::memory_order_relaxed); }
    float d() const { return m_params[3].load(std::memory_order_relaxed); }

    QStringList m_functions;

private:
    // The scaling page edits these in the GUI thread while the program thread scales with them.
    std::atomic<unsigned> m_function{0};
    std::atomic<float> m_params[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
