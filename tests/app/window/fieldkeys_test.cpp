// The window-wide arrow, Delete and Escape shortcuts give way to a focused input field.
#include "comcenter.h"
#include "fieldkeypriority.h"
#include "ipaddressinput.h"
#include "windowfixture.h"

#include <QGraphicsView>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

QAction* shortcutAction(QWidget& window, const QKeySequence& keys)
{
    for (QAction* a : window.actions()) {
        if (a->shortcut() == keys)
            return a;
    }
    return nullptr;
}

} // namespace

TEST(FieldKeyPriority, WhichWidgetKeepsWhichKey)
{
    QLineEdit line;
    QSpinBox spin;
    QComboBox editable;
    editable.setEditable(true);
    QComboBox list;
    QTableWidget table;
    QGraphicsView canvas;
    QPushButton button;
    auto keeps = [](const QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return FieldKeyPriority::fieldKeepsKey(w, QKeyEvent(QEvent::ShortcutOverride, key, m));
    };
    for (const QWidget* field :
         {static_cast<QWidget*>(&line), static_cast<QWidget*>(&spin), static_cast<QWidget*>(editable.lineEdit()),
          static_cast<QWidget*>(&list), static_cast<QWidget*>(&table)}) {
        SCOPED_TRACE(field->metaObject()->className());
        for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Delete, Qt::Key_Escape})
            EXPECT_TRUE(keeps(field, key));
        EXPECT_TRUE(keeps(field, Qt::Key_Left, Qt::ControlModifier));
        EXPECT_FALSE(keeps(field, Qt::Key_Up, Qt::AltModifier));
        EXPECT_FALSE(keeps(field, Qt::Key_A, Qt::ControlModifier));
    }
    EXPECT_FALSE(keeps(&canvas, Qt::Key_Up));
    EXPECT_FALSE(keeps(&button, Qt::Key_Delete));
    EXPECT_FALSE(keeps(nullptr, Qt::Key_Up));
}

// The main window with an address history of two entries.
class FieldKeysTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        TesView::comCenter = &com;
        com.addHostname(QStringLiteral("192.168.0.10"));
        com.addHostname(QStringLiteral("127.0.0.1:38417"));
        WindowFixture::SetUp();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        TesView::comCenter = nullptr;
    }

    ComCenter com;
};

TEST_F(FieldKeysTest, ArrowKeysBrowseTheFocusedAddressHistory)
{
    QAction* down = shortcutAction(*window, QKeySequence(Qt::Key_Down));
    ASSERT_NE(down, nullptr);
    QSignalSpy moves(down, &QAction::triggered);
    IpComboBox* combo = window->toolbar()->findChild<IpComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QString first = combo->currentText();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_NE(combo->currentText(), first);
    EXPECT_EQ(com.hostname(), combo->currentText());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(combo->currentText(), first);
    EXPECT_EQ(moves.count(), 0);

    // Away from any field the arrow keys move the selection again.
    auto* plain = new QPushButton(window.get());
    plain->show();
    plain->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(moves.count(), 1);
}
