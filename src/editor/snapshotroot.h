#pragma once

#include <libxml/tree.h>

// A parentless "root" element that holds one snapshot (a block's or a net's project-file element).
// The element and everything under it are freed with the object.
class SnapshotRoot
{
public:
    SnapshotRoot();
    ~SnapshotRoot();
    SnapshotRoot(const SnapshotRoot&) = delete;
    SnapshotRoot& operator=(const SnapshotRoot&) = delete;

    xmlNode* root() const { return m_root; }
    // The snapshot: the root's first element child; null when nothing was written.
    xmlNode* firstElement() const;

private:
    xmlNode* m_root;
};
