/*
 * Opens the file anew at most once, at the first pread(), and stays with the held descriptor if
 * that yields none.
 */
#include "readpass.h"

#include "filecalls.h"

qint64 ReadPass::pread(char* data, qint64 size, qint64 offset)
{
    if (!m_opened) {
        m_opened = true;
        Descriptor anew(m_calls.openAnew(m_held));
        m_anew.swap(anew);
    }
    return m_calls.pread(m_anew.get() >= 0 ? m_anew.get() : m_held, data, size, offset);
}
