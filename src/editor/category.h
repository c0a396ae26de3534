#pragma once

#include "nodes/nodedescriptor.h"

#include <QObject>
#include <QString>

class QButtonGroup;
class QVBoxLayout;
class QWidget;
class ToolButton;

// One page of the palette: a white column of buttons, one per row. Buttons that the page adds
// with an id of its own (the programs) can be renamed and removed by that id.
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
    void removeItem(int id);
    void setItemName(int id, const QString& name);

private:
    QWidget* m_page;
    QVBoxLayout* m_layout;
    QButtonGroup* m_group;
    QString m_name;
};
