#pragma once

#include <QHash>

// Finds the members of a sheet's lists by id in constant time: loading nets and undoing a large
// deletion look up a block or a net for every net they rebuild, and walking thousands of members
// each time made those quadratic.
//
// The owner reports what it adds and removes. The hash is rebuilt from the lists whenever it
// cannot be trusted: an id was changed anywhere since it was built (T::idGeneration() moved), or
// the lists hold a different number of members than the hash, which is how a list changed behind
// the owner's back, or two members sharing an id, shows. A lookup therefore answers exactly as a
// walk of the lists in their order would. GUI thread only.
template <typename T, unsigned (T::*Id)() const>
class IdIndex
{
public:
    // The first member with this id, searching the lists in the order given; null if none.
    template <typename... Lists>
    T* find(unsigned id, const Lists&... lists) const
    {
        const qsizetype members = (qsizetype(0) + ... + lists.size());
        if (!m_valid || m_generation != T::idGeneration() || m_byId.size() != members)
            rebuild(lists...);
        T* item = m_byId.value(id);
        return item && (item->*Id)() == id ? item : nullptr;
    }

    // The member has joined a list with the id it will be found by.
    void added(T* item)
    {
        if (m_valid && !m_byId.contains((item->*Id)()))
            m_byId.insert((item->*Id)(), item);
    }

    // The member has left its list.
    void removed(T* item)
    {
        const auto it = m_byId.constFind((item->*Id)());
        if (it != m_byId.cend() && it.value() == item)
            m_byId.erase(it);
    }

    void clear()
    {
        m_byId.clear();
        m_valid = false;
    }

private:
    template <typename... Lists>
    void rebuild(const Lists&... lists) const
    {
        m_byId.clear();
        // Of members sharing an id the first one stays, as a walk would find it.
        const auto index = [this](const auto& list) {
            for (T* item : list)
                if (!m_byId.contains((item->*Id)()))
                    m_byId.insert((item->*Id)(), item);
        };
        (index(lists), ...);
        m_generation = T::idGeneration();
        m_valid = true;
    }

    mutable QHash<unsigned, T*> m_byId;
    mutable unsigned m_generation = 0;
    mutable bool m_valid = false;
};
