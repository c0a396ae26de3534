#pragma once

#include <QWidget>

class FullSizeScrollArea;
class OptionsContentCaption;
class QHBoxLayout;
class QLabel;
class QSpacerItem;

// The right side of the options dialog: the caption bar over either the hint or one page, the page
// in a scroll area for a screen too small to show it whole.
class OptionsContent : public QWidget
{
    Q_OBJECT

public:
    explicit OptionsContent(QWidget* parent);
    ~OptionsContent() override;

    void setContent(QWidget* page);
    void removeContent();

    QWidget* content() const { return m_page; }
    OptionsContentCaption* captionBar() const { return m_caption; }
    QLabel* hint() const { return m_hint; }

private:
    OptionsContentCaption* m_caption;
    QHBoxLayout* m_area;
    QLabel* m_hint;
    QSpacerItem* m_before;
    QSpacerItem* m_after;
    FullSizeScrollArea* m_scroll;
    QWidget* m_page = nullptr;
};
