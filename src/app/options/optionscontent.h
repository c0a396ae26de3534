#pragma once

#include <QWidget>

class OptionsContentCaption;
class QHBoxLayout;
class QLabel;
class QSpacerItem;

// The right side of the options dialog: the caption bar over either the hint or one page.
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
    QWidget* m_page = nullptr;
};
