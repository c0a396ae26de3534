#pragma once

#include "nodes/node/node.h"

#include <QMap>
#include <QMutexLocker>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

#include <libxml/tree.h>

class State;
class DialogHost;

// Base of every function block: adds the owning program, the block's dialog and the "node"
// element of project files. Block classes contribute their parameters, hooks and dialog.
class StateNode : public Node
{
    Q_OBJECT

public:
    using Factory = StateNode* (*)(State*, QGraphicsScene*, const NodeDescriptor&, unsigned);
    using DialogFactory = std::function<QWidget*(DialogHost*, StateNode*)>;

    // Slot counts a file may ask for per side; more is a damaged file.
    static constexpr unsigned MAXSLOTSPERSIDE = 64;

    StateNode(State* program, QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d);
    ~StateNode() override;

    static NodeDescriptor descriptor();
    static QMap<unsigned short, Factory>& createFunctions();
    static StateNode* create(State* program, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id);
    static StateNode* load(QGraphicsScene* canvas, xmlNode* element, State* program);

    using Node::save;
    bool save(XmlSink& out) override;
    // Opens the dialog (restore false) or reopens it where the file said it was (restore true).
    virtual void showDialog(DialogHost* view, bool restore);
    // The block's dialog; the base asks the dialog framework for one with the scaling and settings
    // pages. Null when no dialog framework is installed.
    virtual QWidget* createDialog(DialogHost* view);
    void notifyDialogRemoval();

    // The dialog framework installs the maker of the base dialog.
    static void setDefaultDialogFactory(DialogFactory factory);

    State* program() const { return m_program; }
    QWidget* dialog();
    // Hands an event to the open dialog from any thread; dropped when no dialog is open.
    void postToDialog(QEvent* event);
    // Runs fn with the open dialog, from any thread, under the node mutex: the dialog leaves
    // through notifyDialogRemoval, which waits for it. False when no dialog is open.
    template <typename Fn>
    bool withDialog(Fn fn)
    {
        QMutexLocker locker(nodeMutex());
        if (!m_dialog)
            return false;
        fn(m_dialog.data());
        return true;
    }
    bool dialogRestoreFlag() const { return m_restoreDialog; }
    QPoint dialogPos() const { return m_dialogPos; }
    QSize dialogSize() const { return m_dialogSize; }

private:
    QWidget* openDialog(DialogHost* view);
    bool readElement(xmlNode* element);
    bool readSlots(xmlNode* element);
    void writeDialogPlace(XmlSink& out);
    void writeSlots(XmlSink& out) const;

    QPoint m_dialogPos;
    QSize m_dialogSize{-1, -1};
    bool m_restoreDialog = false;
    State* m_program;
    QPointer<QWidget> m_dialog;
};
