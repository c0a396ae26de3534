#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <libxml/tree.h>

class ProgramPalette;
class State;
class StateBase;
class StateChart;
class QWidget;

// The registry of open programs: hands out sheet ids (the smallest free one), builds new and
// loaded sheets with their views and finds them by id, view or file name. It deletes no sheet.
class StateManager : public QObject
{
    Q_OBJECT

public:
    StateManager(QWidget* parent, ProgramPalette* palette);

    int createId() const;
    State* createState(QWidget* parent);
    // A sheet that fails to load is deleted; reason, when given, then says why (empty when no
    // more can be said).
    State* loadState(QWidget* parent, const QString& fileName, xmlNode* root, QString* reason = nullptr);
    StateChart* createStateChart(QWidget* parent);
    // The chart is registered before it loads: its program blocks may open further programs,
    // which take other ids.
    StateChart* loadStateChart(QWidget* parent, const QString& fileName, xmlNode* root, QString* reason = nullptr);
    // Registers a sheet built elsewhere under an id of createId().
    void registerStateBase(int id, StateBase* sheet);
    void registerView(QWidget* view, StateBase* sheet);
    void unregisterId(int id);

    StateBase* getStateBase(int id) const;
    StateBase* getStateBase(QWidget* view) const;
    StateBase* find(const QString& fileName) const;
    QList<StateBase*> stateBaseList() const;
    bool isEmpty() const { return m_sheets.isEmpty(); }
    bool removeStateBase(StateBase* sheet);
    bool hasStateBase(StateBase* sheet) const;
    int runningStateCharts() const;
    ProgramPalette* palette() const { return m_palette; }

private:
    QWidget* m_parent;
    ProgramPalette* m_palette;
    QMap<int, StateBase*> m_sheets;
    QMap<QWidget*, StateBase*> m_views;
};
