/*
 * Keeps a bounded list of path and kind pairs with the newest in front. Both add overloads end in
 * the same checks, and adding also changes the process's working directory.
 */
#include "filehistory.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

FileHistory::FileHistory(unsigned capacity) : m_capacity(capacity) {}

FileHistory::Entry FileHistory::get(unsigned index) const
{
    if (index >= count())
        return {QString(), StateBase_t::STATE};
    return m_entries.at(index);
}

FileHistory::const_iterator FileHistory::contains(const QString& path) const
{
    return std::find_if(begin(), end(), [&](const Entry& e) { return e.first == path; });
}

bool FileHistory::accepts(const QString& path, int kind)
{
    return !path.isEmpty() && (kind == StateBase_t::STATE || kind == StateBase_t::STATECHART);
}

void FileHistory::add(const QString& path, int kind)
{
    if (!accepts(path, kind))
        return;
    // Removing first moves a known path to the front: adding B to A, B, C gives B, A, C, and
    // nothing falls off the end.
    remove(path);
    m_entries.prepend({path, StateBase_t::statebase_t(kind)});
    // With a capacity of 0 even the entry just added is dropped.
    while (count() > m_capacity)
        m_entries.removeLast();
    QDir::setCurrent(QFileInfo(path).absolutePath());
}

void FileHistory::add(const StateBase* sheet)
{
    if (sheet && sheet->isNamed())
        add(sheet->getFileName(), sheet->kind());
}

void FileHistory::remove(const QString& path)
{
    m_entries.removeIf([&](const Entry& e) { return e.first == path; });
}
