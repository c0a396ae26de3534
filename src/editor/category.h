#pragma once

#include "nodes/nodedescriptor.h"

#include <QList>
#include <QObject>
#include <QString>

class QButtonGroup;
class QVBoxLayout;
class QWidget;
class ToolButton;

// One page of the palette: a white column of buttons, one per row. Buttons that the page adds
// with an id of its own (the programs) can be renamed and removed by that id.
//
// Buttons given with addLater are made when the page is first built (ensureBuilt) or their
// buttons are first asked for: most pages are never opened in a run, and making every button of
// every page made up much of the start-up.
class Category : public QObject
{
    Q_OBJECT

public:
    Category(QWidget* parent, const QString& name);
    ~Category() override;

    QWidget* page() const { return m_page; }
    const QString& name() const { return m_name; }
    QList<ToolButton*> buttons() const;
    ToolButton* button(int id) const;

    // id -1 numbers the button automatically.
    ToolButton* add(const NodeDescriptor& d, int id);
    // A numbered button made with the page; in the order given, before any later add.
    void addLater(const NodeDescriptor& d);
    void ensureBuilt() const;
    // The widest button's size hint; a button not made yet is measured on prototype.
    int widestButton(ToolButton& prototype) const;
    void removeItem(int id);
    void setItemName(int id, const QString& name);

private:
    ToolButton* makeButton(const NodeDescriptor& d, int id) const;

    QWidget* m_page;
    QVBoxLayout* m_layout;
    QButtonGroup* m_group;
    QString m_name;
    mutable QList<NodeDescriptor> m_later;
};
