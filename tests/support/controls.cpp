#include "support/controls.h"

#include "support/waitfor.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

void chooseItem(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    if (index < 0) {
        ADD_FAILURE() << "no item " << text.toStdString();
        return;
    }
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    if (!TestWait::waitFor([list] { return list->isVisible(); }) || !QTest::qWaitForWindowExposed(list->window())) {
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
