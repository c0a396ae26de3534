/*
 * Owns one libxml2 element as parent of a snapshot and finds the snapshot's element below it,
 * passing over other node types.
 */
#include "snapshotroot.h"

#include "core/zxml.h"

SnapshotRoot::SnapshotRoot() : m_root(xmlNewNode(nullptr, zxmlName("root"))) {}

SnapshotRoot::~SnapshotRoot()
{
    xmlFreeNode(m_root);
}

xmlNode* SnapshotRoot::firstElement() const
{
    if (!m_root)
        return nullptr;
    for (xmlNode* child = m_root->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            return child;
    }
    return nullptr;
}
