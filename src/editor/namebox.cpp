#include "namebox.h"

#include "nametip.h"

#include <QIcon>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

NameBox::NameBox(QWidget* parent, int shownCharacters) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(shownCharacters);
    connect(this, &QComboBox::currentIndexChanged, this, &NameBox::showCurrentTooltip);
}

void NameBox::addName(const QIcon& icon, const QString& name)
{
    addItem(icon, name);
    setItemData(count() - 1, NameTip::text(name), Qt::ToolTipRole);
    if (currentIndex() == count() - 1)
        showCurrentTooltip(currentIndex());
}

void NameBox::showCurrentTooltip(int index)
{
    setToolTip(itemData(index, Qt::ToolTipRole).toString());
}

// The style draws the current text clipped at the field's edge, which would cut a name off
// mid-letter with nothing to tell that more follows.
void NameBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The label takes a pixel at either side, and the icon its width and a gap of 4 at each side.
    int room = field.width() - 2;
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 8;
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, std::max(room, 0));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
