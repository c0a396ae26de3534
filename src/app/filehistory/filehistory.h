#pragma once

#include "sheet/statebase.h"

#include <QList>
#include <QPair>
#include <QString>

// The recently loaded or saved project files, newest first, each with the kind of program it
// holds. Paths are kept exactly as handed in and compared case-sensitively; no path occurs twice.
class FileHistory
{
public:
    using Entry = QPair<QString, StateBase_t::statebase_t>;
    using const_iterator = QList<Entry>::const_iterator;

    explicit FileHistory(unsigned capacity);

    unsigned capacity() const { return m_capacity; }
    unsigned count() const { return unsigned(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // The entry at index (0 = newest); an empty path with kind 0 beyond the last entry.
    Entry get(unsigned index) const;

    // The position of the entry with this path, or end().
    const_iterator contains(const QString& path) const;
    const_iterator begin() const { return m_entries.cbegin(); }
    const_iterator end() const { return m_entries.cend(); }

    // Whether add takes this entry: a path that is not empty and a kind of 0 or 1.
    static bool accepts(const QString& path, int kind);

    // Puts (path, kind) in front, dropping an older entry of the same path and, beyond the
    // capacity, the oldest one; then makes the file's directory the current directory. Ignores an
    // entry it does not accept.
    void add(const QString& path, int kind);
    // The same for a named sheet's file; nothing for a null or unnamed sheet.
    void add(const StateBase* sheet);

    void remove(const QString& path);
    void clear() { m_entries.clear(); }

private:
    unsigned m_capacity;
    QList<Entry> m_entries;
};
