#include "support/controls.h"

#include "support/waitfor.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

void chooseItem(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    if (index < 0) {
        ADD_FAILURE() << "no item " << text.toStdString();
        return;
    }
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    if (!TestWait::waitFor([list] { return list->isVisible(); }) || !TestWait::windowExposed(list->window())) {
        ADD_FAILURE() << "the list did not open";
        return;
    }
    // The list takes no click just after it opened (that would be the opening click's release), so
    // the entry is chosen with the keys, as a person may do as well.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    if (list->currentIndex().row() != index) {
        ADD_FAILURE() << "the keys did not reach " << text.toStdString();
        QTest::keyClick(list, Qt::Key_Escape);
        return;
    }
    QTest::keyClick(list, Qt::Key_Return);
}

void typeText(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

void typeNumber(QAbstractSpinBox* box, const QString& text)
{
    if (typeNumberUnconfirmed(box, text))
        QTest::keyClick(box, Qt::Key_Return);
}

bool typeNumberUnconfirmed(QAbstractSpinBox* box, const QString& text)
{
    // Left of the middle: the step arrows sit at the right edge.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 3, box->height() / 2));
    if (QApplication::focusWidget() != box) {
        ADD_FAILURE() << "the number box did not take the focus";
        return false;
    }
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    return true;
}

bool typeIntoCell(QTableWidget* table, int row, int column, const QString& text)
{
    QLineEdit* editor = typeIntoCellUnconfirmed(table, row, column, text);
    if (!editor)
        return false;
    QTest::keyClick(editor, Qt::Key_Return);
    // The view takes the text and closes the editor once the key has been handled, on a later event.
    if (!TestWait::waitFor([closing = QPointer<QLineEdit>(editor)] { return !closing || !closing->isVisible(); }))
        ADD_FAILURE() << "the cell's editor did not close on Return";
    return true;
}

QLineEdit* typeIntoCellUnconfirmed(QTableWidget* table, int row, int column, const QString& text)
{
    if (!table->isVisible()) {
        ADD_FAILURE() << "the table is not shown";
        return nullptr;
    }
    const QModelIndex cell = table->model()->index(row, column);
    table->scrollTo(cell);
    const QPoint at = table->visualRect(cell).center();
    // The events of a double click as a window system sends them: the test library's double click
    // alone is only its second press.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, at);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : table->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        if (e->isVisible() && e->geometry().contains(at))
            editor = e;
    }
    if (!editor)
        return nullptr;
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    return editor;
}

void clickItem(QTreeWidget* tree, const QString& text)
{
    QTreeWidgetItem* item = tree->findItems(text, Qt::MatchExactly).value(0);
    if (!item) {
        ADD_FAILURE() << "no item " << text.toStdString();
        return;
    }
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

void clickIndicator(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle::SubElement indicator =
        qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->style()->subElementRect(indicator, &option, button).center());
}

QString toolTipAt(QWidget* widget, QPoint p)
{
    // Well inside the edges: the window's frame shifts it by a few pixels from where it is moved.
    const QRect screen = widget->screen()->geometry().adjusted(20, 20, -20, -20);
    const QPoint global = widget->mapToGlobal(p);
    if (!screen.contains(global)) {
        const QPoint onScreen(std::clamp(global.x(), screen.left(), screen.right()),
                              std::clamp(global.y(), screen.top(), screen.bottom()));
        QWidget* window = widget->window();
        window->move(window->pos() + onScreen - global);
        if (!TestWait::waitFor([&] { return widget->screen()->geometry().contains(widget->mapToGlobal(p)); })) {
            ADD_FAILURE() << "the window did not move";
            return {};
        }
    }
    // A tooltip being hidden stays visible for a moment: a wait begun then would take it for the new one.
    QToolTip::hideText();
    if (!TestWait::waitFor([] { return !QToolTip::isVisible(); })) {
        ADD_FAILURE() << "an earlier tooltip stayed";
        return {};
    }
    // A pointer resting at p already moves no further there: it comes from beside it, as a hand does.
    QTest::mouseMove(widget, p + QPoint(p.x() > 0 ? -1 : 1, 0));
    QTest::mouseMove(widget, p);
    if (!TestWait::waitFor([] { return QToolTip::isVisible(); }))
        return {};
    for (QWidget* tip : QApplication::topLevelWidgets()) {
        if (!tip->inherits("QTipLabel") || !tip->isVisible())
            continue;
        // A tip that runs past the screen's edge cannot be read whole.
        if (!tip->screen()->geometry().contains(tip->geometry()))
            ADD_FAILURE() << "the tooltip runs past the screen: " << tip->width() << " pixels wide";
        return shownText(*static_cast<QLabel*>(tip));
    }
    ADD_FAILURE() << "no tooltip window";
    return {};
}

QString shownText(const QLabel& label)
{
    const bool markup = label.textFormat() == Qt::RichText
                        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (!markup)
        return label.text();
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}
