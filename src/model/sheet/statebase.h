#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QGraphicsLineItem;
class QGraphicsScene;
class QGraphicsItem;

class Net;
class NetLine;
class NetPoint;
class Node;
class StateViewInterface;

struct StateBase_t {
    enum statebase_t { STATE = 0, STATECHART = 1 };
};

struct Border_t {
    enum border_t { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3, MAX_SIZE = 4 };
};

// One open program: a canvas with blocks and the nets between them, a file name and the flags
// derived from it. Common base of the function-block program and the flow-control program.
class StateBase : public QObject
{
    Q_OBJECT

public:
    StateBase(StateBase_t::statebase_t kind, unsigned id);
    ~StateBase() override;

    StateBase_t::statebase_t kind() const { return m_kind; }
    unsigned getId() const { return m_id; }

    // ---- file, flags and caption ----
    const QString& getFileName() const { return m_fileName; }
    void setFileName(const QString& name, bool provisional);
    bool isNamed() const { return _isNamed; }
    bool isEdited() const { return m_edited; }
    void setEdited();
    void clearEdited() { m_edited = false; }
    void setCreated() { m_created = true; }
    QString getName() const;
    void updateCaption();
    QString getCaption() const;
    void setView(QWidget* view) { m_view = view; }
    QWidget* view() const { return m_view; }
    const QString& infoText() const { return m_info; }
    void setInfoText(const QString& text) { m_info = text; }

    // ---- canvas ----
    QGraphicsScene* canvas() const { return m_canvas; }
    bool isBorder(const QGraphicsItem* item) const;
    const QGraphicsLineItem* getBorder(Border_t::border_t border) const;
    // The border line's area in whole pixels (one pixel wide), for the node's border test.
    QRect borderRect(Border_t::border_t border) const;
    void setupCanvasBorder();
    QSize optimalCanvasSize() const;
    void resizeCanvas(QSize s);

    // ---- nodes and nets ----
    virtual Node* findNode(unsigned id) = 0;
    virtual QList<Node*> nodeList() = 0;
    virtual StateViewInterface* getStateView() = 0;
    // A node's destructor reports here; nothing happens while the sheet itself is being destroyed.
    virtual void destroyed(Node* node) = 0;
    void destroyed(NetLine* line);
    void destroyed(NetPoint* point);

    unsigned takeNextNodeId() { return m_nextNodeId++; }
    unsigned nextNodeId() const { return m_nextNodeId; }
    void setNextNodeId(unsigned id) { m_nextNodeId = id; }
    const QList<Net*>& nets() const { return m_nets; }
    Net* findNet(unsigned id) const;
    bool addNet(Net* net);
    void removeNet(Net* net);
    bool removeNet(unsigned id);
    void mergeNet(Net* other, NetPoint* point);
    void removeNetLine(NetLine* line);
    bool removeNetPoint(NetPoint* point);
    NetPoint* addNetPoint(NetLine* line, const QPoint& p);

    QMutex* nodeListMutex() { return &m_nodeListMutex; }
    QMutex* netMutex() { return &m_netMutex; }

protected:
    // Deletes every net, for the derived destructors and load failures.
    void deleteNets();

    bool m_destroying = false;
    QList<Net*> m_nets;
    QMutex m_nodeListMutex;
    QMutex m_netMutex;

private:
    // Adds a net to the list and gives it an id; the caller holds the net mutex.
    bool insertNet(Net* net);

    StateBase_t::statebase_t m_kind;
    unsigned m_id;
    bool m_created = false;
    bool m_edited = false;
    bool _isNamed = false;
    QString m_fileName;
    unsigned m_nextNodeId = 1;
    unsigned m_nextNetId = 1;
    QPointer<QWidget> m_view;
    QGraphicsScene* m_canvas;
    QGraphicsLineItem* m_border[Border_t::MAX_SIZE];
    QString m_info;
};
