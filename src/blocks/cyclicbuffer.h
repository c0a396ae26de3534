#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <cstdint>
#include <vector>

// A fixed-capacity ring of the newest values of a stream, addressed by age (0 is the newest) or by
// physical slot. One thread may push while others read: every operation copies one element (or
// walks the storage once) under the buffer's own lock and calls nothing else while holding it.
// The buffer keeps no fill level: a slot not written since the last reset holds the fill value.
template <typename T>
class CyclicBuffer
{
public:
    CyclicBuffer() : CyclicBuffer(1) {}
    explicit CyclicBuffer(unsigned capacity) : m_buffer(capacity == 0 ? 1 : capacity) {}
    CyclicBuffer(const CyclicBuffer&) = delete;
    CyclicBuffer& operator=(const CyclicBuffer&) = delete;

    // Every slot becomes the value; the next push writes slot 0.
    void reset(const T& value)
    {
        QMutexLocker locker(&m_mutex);
        for (T& slot : m_buffer)
            slot = value;
        m_index = 0;
    }

    void push(const T& value)
    {
        QMutexLocker locker(&m_mutex);
        m_buffer[m_index] = value;
        if (++m_index == m_buffer.size())
            m_index = 0;
    }

    // The value pushed 'age' pushes before the newest; ages wrap at the capacity. Unsigned
    // arithmetic on the remainder keeps every age, up to the largest, in range and in constant time.
    T rget(unsigned age) const
    {
        QMutexLocker locker(&m_mutex);
        const std::size_t n = m_buffer.size();
        return m_buffer[(m_index + n - 1 - age % n) % n];
    }

    // Physical slot 'slot' modulo the capacity, whatever the write position.
    T at(unsigned slot) const
    {
        QMutexLocker locker(&m_mutex);
        return m_buffer[slot % m_buffer.size()];
    }

    T current() const { return rget(0); }

    // The capacity; fixed while the buffer is shared, so it is read without the lock.
    unsigned size() const { return unsigned(m_buffer.size()); }
    unsigned count() const { return size(); }

    // Keeps the leading slots, fills added ones with T(); the next push writes slot 0. Only the
    // owner calls it, before other threads can reach the buffer.
    void resize(unsigned capacity)
    {
        QMutexLocker locker(&m_mutex);
        m_buffer.resize(capacity == 0 ? 1 : capacity);
        m_index = 0;
    }

private:
    std::vector<T> m_buffer;
    std::size_t m_index = 0; // the slot the next push writes; the newest value is just before it
    mutable QMutex m_mutex;
};
