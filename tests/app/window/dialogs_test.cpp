#include "propertiesdialog.h"
#include "resolvecollisionsdialog.h"
#include "saveitemsdialog.h"
#include "support/windowfixture.h"

#include <QTableWidget>

TEST_F(WindowFixture, SaveItemsDialogCodesAndItems)
{
    State* a = newProgram();
    State* b = newProgram();
    struct Case
    {
        const char* button;
        int code;
    };
    const Case cases[] = {{"Yes", 0}, {"No", 1}, {"Cancel", 2}, {nullptr, 2}};
    for (const Case& c : cases) {
        SaveItemsDialog dialog(window.get(), {a, b}, true);
        answerNextModal<SaveItemsDialog>([&c](QWidget* d) {
            if (c.button)
                clickButton(d, c.button);
            else
                pressKey(d, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.exec(), c.code) << (c.button ? c.button : "Escape");
    }
    SaveItemsDialog dialog(window.get(), {a, b}, false);
    EXPECT_EQ(dialog.itemsToSave().size(), 2);
    auto* table = dialog.findChild<QTableWidget*>();
    table->item(0, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog.itemsToSave().size(), 1);
    dialog.setReadonly(true);
    EXPECT_FALSE(table->item(1, 0)->flags() & Qt::ItemIsUserCheckable);
    bool noButton = false;
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        noButton = noButton || button->text() == "No";
    EXPECT_FALSE(noButton);
}

TEST_F(WindowFixture, ResolveCollisionsCodes)
{
    State* a = newProgram();
    const std::pair<const char*, int> cases[] = {{"Yes", 0}, {"No", 1}, {"Cancel", 2}, {nullptr, 2}};
    for (auto [button, code] : cases) {
        ResolveCollisionsDialog dialog(window.get(), {a});
        EXPECT_EQ(dialog.rowCount(), 1);
        answerNextModal<ResolveCollisionsDialog>([button = button](QWidget* d) {
            if (button)
                clickButton(d, button);
            else
                pressKey(d, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.exec(), code);
    }
}

TEST_F(WindowFixture, PropertiesDialogSizeAndText)
{
    window->resize(801, 601);
    PropertiesDialog dialog("name", "text");
    EXPECT_EQ(dialog.size(), QSize(400, 300));
    EXPECT_EQ(dialog.text(), "text");
}
