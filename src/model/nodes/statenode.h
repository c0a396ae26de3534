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
    // Enters a block type: its factory and the maker of its own dialog (null: the default dialog).
    // A main type that another factory holds is refused with false and the registry stays as it
    // was: two types on one number would silently rewire users' files. Entering the same factory
    // again changes nothing and succeeds.
    static bool registerType(unsigned short mainType, Factory factory, DialogFactory dialog = {});
    // Replaces the maker of a type's own dialog; null gives the type the default dialog.
    static void setDialogFactory(unsigned short mainType, DialogFactory dialog);
    static StateNode* create(State* program, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id);
    static StateNode* load(QGraphicsScene* canvas, xmlNode* element, State* program, QString* reason = nullptr);

    using Node::save;
    bool save(XmlSink& out) override;
    // Opens the dialog (restore false) or reopens it where the file said it was (restore true).
    virtual void showDialog(DialogHost* view, bool restore);
    // The block's dialog from the maker its type registered, else from the dialog framework's
    // default maker (the scaling and settings pages). Null when neither gives one.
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
    bool readElement(xmlNode* element, QString* reason);
    bool readSlots(xmlNode* element, QString* reason);
    void writeDialogPlace(XmlSink& out);
    void writeSlots(XmlSink& out) const;

    QPoint m_dialogPos;
    QSize m_dialogSize{-1, -1};
    bool m_restoreDialog = false;
    State* m_program;
    QPointer<QWidget> m_dialog;
};

// The factory of every block class: blocks are built from their program, canvas, sub-type and id.
template <typename Block>
StateNode* createBlock(State* program, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id)
{
    return new Block(program, canvas, d.getSubType(), id);
}
