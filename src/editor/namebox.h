#pragma once

#include <QComboBox>

class QIcon;

// A box of names that a file gives, where a name may run to hundreds of characters. Its width
// follows the number of characters it is made to show, never the names: a longer name is cut short
// with an ellipsis in the box, and shows whole as the tooltip of its entry and, while it is the
// current one, of the box. The open list may be wider than the box; it is a window of its own and
// widens nothing around the box.
class NameBox : public QComboBox
{
    Q_OBJECT

public:
    NameBox(QWidget* parent, int shownCharacters);

    // An entry for a name from a file; entries of fixed texts go in through addItem.
    void addName(const QIcon& icon, const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showCurrentTooltip(int index);
};
