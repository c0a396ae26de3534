#pragma once

#include <vector>

// A moving window over the newest N values and their sum. The sum is kept up to date with one
// subtraction and one addition per value, so a step costs the same whatever the window length.
template <typename T>
class MeanBuffer
{
public:
    MeanBuffer(unsigned n, T init) : m_values(n > 0 ? n : 1) { reset(init); }

    void reset(T v)
    {
        m_index = 0;
        std::fill(m_values.begin(), m_values.end(), v);
        m_sum = T(m_values.size()) * v;
    }
    // Replaces the oldest value.
    void add(T v)
    {
        m_index = (m_index + 1) % unsigned(m_values.size());
        m_sum = m_sum - m_values[m_index];
        m_values[m_index] = v;
        m_sum = m_sum + v;
    }
    T sum() const { return m_sum; }
    unsigned size() const { return unsigned(m_values.size()); }

private:
    std::vector<T> m_values;
    unsigned m_index = 0;
    T m_sum{};
};
