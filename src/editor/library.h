#pragma once

#include "nodes/nodedescriptor.h"
#include "sheet/programpalette.h"

#include <QDockWidget>
#include <QList>
#include <QString>

class Category;
class QToolBox;

// One page of block types as the palette offers them, in the page's order.
struct PalettePage
{
    QString title;
    QList<NodeDescriptor> types;
};

// The block palette, a dock window with one tool-box page per category and the "Programs" page,
// which follows the open function-block programs. Each button drags one sub-type of a block type.
// The pages come from the caller's catalogue in one pass; the program block's type (programType)
// is the one every "Programs" button copies. GUI thread only.
class Library : public QDockWidget, public ProgramPalette
{
    Q_OBJECT

public:
    Library(QWidget* parent, const QList<PalettePage>& catalogue, const NodeDescriptor& programType);
    ~Library() override;

    QList<Category*> categories() const { return m_categories; }
    Category* programs() const { return m_programs; }
    QToolBox* toolBox() const { return m_toolBox; }
    void addModule(Category* category, const NodeDescriptor& d);

    void addState(StateBase* state) override;
    void removeState(int id) override;
    void updateStateName(StateBase* state) override;

private:
    Category* addCategory(const QString& title);
    void fitWidth();

    QToolBox* m_toolBox;
    Category* m_programs = nullptr;
    QList<Category*> m_categories;
    NodeDescriptor m_programType;
    // The widest block button: no program's button asks for more.
    int m_widestButton = 0;
};
