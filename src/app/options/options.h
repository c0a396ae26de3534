#pragma once

#include <QDialog>
#include <QMap>
#include <QSize>

#include <functional>

class OptionsContent;
class OptionsDialog;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class StateBase;

// The options dialog: a sorted tree of pages on the left, the chosen page under its caption bar on
// the right. "Ok" applies every page once; "Cancel" applies nothing, while what a page did at once
// stays done. Built for one exec() with the program that was current, or none.
class Options : public QDialog
{
    Q_OBJECT

public:
    // A page that another part of the program contributes (the OPC client page): built with the
    // content area as parent.
    using PageFactory = std::function<OptionsDialog*(QWidget* parent)>;
    static void setOpcClientPage(PageFactory factory);

    Options(QWidget* parent, StateBase* sheet);

    QTreeWidget* pageTree() const { return m_tree; }
    OptionsContent* content() const { return m_content; }
    // The page of a tree label; null when there is none.
    OptionsDialog* page(const QString& label) const;

public slots:
    void selectionChanged();
    void okClicked();
    void cancelClicked();

private:
    void buildFrame();
    void buildButtons();
    void addPage(const QString& label, OptionsDialog* page);

    StateBase* m_sheet;
    QSplitter* m_splitter = nullptr;
    QTreeWidget* m_tree = nullptr;
    OptionsContent* m_content = nullptr;
    QMap<QTreeWidgetItem*, OptionsDialog*> m_pages;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    // The size the user left the dialog at, and the size a tall page made it grow to: leaving that
    // page gives the dialog back its own size.
    QSize m_ownSize;
    QSize m_grownSize;
};
