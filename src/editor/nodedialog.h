#pragma once

#include "nodes/slotdescriptor.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QWidget>

class DialogCloseBox;
class DialogHost;
class DialogPageButton;
class DialogView;
class Node;
class QComboBox;
class QTimer;
class ScaleWidget;
class StateNode;

// Base of every block dialog: a self-drawn sub-window in the program's dialog view with a title
// bar, a close box, numbered page buttons, a resize grip and up to three pages: 0 the block's own
// content, 1 the slot scaling table, 2 the block settings. The mouse works the frame through the
// dialog's own handlers; Tab leads through the page buttons and the close box, then the page shown.
// Running blocks refresh it only by posting update events (1006).
class NodeDialog : public QWidget
{
    Q_OBJECT

public:
    enum MouseMode { NONE = 0, MOVING = 1, RESIZING = 2 };
    enum Region { CLOSEBOX, PAGEBUTTON, MOVEBAND, GRIP, ELSEWHERE };

    static constexpr int FRAMEWIDTH = 20;
    static constexpr int FRAMEHEIGHT = 25;
    static constexpr QPoint PAGEPOS{16, 21};
    static constexpr int MOVEBANDHEIGHT = 17;
    static constexpr int BLINKPERIOD = 300;

    // pages: distinct numbers out of 0, 1, 2; empty means all three.
    NodeDialog(DialogView* view, StateNode* node, QList<int> pages);
    // A plain dialog in the host, when the host is a dialog view; null otherwise.
    static NodeDialog* create(DialogHost* host, StateNode* node, QList<int> pages);
    ~NodeDialog() override;

    Node* node() const;
    void setEdited();
    // Changes the block's slot count on a side and refreshes the scaling page; returns the count.
    unsigned setNumSlots(SlotPosition_t::slotposition_t side, unsigned n);
    // Refreshes the scaling page after the block changed its slots itself.
    void slotsChanged();
    // The size a restored dialog was saved with; it outlasts the fit to a page on the first show.
    void restoreSize(QSize size);
    // Fits the dialog to a page of size s plus the frame, on the nearest grid point: a page that
    // must not lose a pixel asks for a size whose frame already lies on the grid.
    void setCustomWidgetSize(QSize s);
    // Page 0's size; invalid while page 0 is absent or not yet built.
    QSize customWidgetSize() const;
    int margin() const { return 6; }
    int spacing() const { return 3; }
    // Subclasses call it after changing their content's size.
    virtual void fit() {}
    QSize defaultMinimumSize() const;
    bool isSelected() const { return m_selected; }
    void setSelected(bool on);

    int currentPage() const { return m_currentPage; }
    // The page numbers in button order.
    QList<int> buttonPages() const { return m_buttonPages.values(); }
    QWidget* page(int number) const { return m_pages.value(number); }
    QComboBox* subTypeSelector() const { return m_subTypeSelector; }
    MouseMode mouseMode() const { return m_mouseMode; }
    bool isClosing() const { return m_closing; }
    // What a press at p in dialog coordinates hits, in the order presses are checked.
    Region regionAt(QPoint p, int* button = nullptr) const;
    QRect titleRect() const;
    QRect closeRect() const;
    QRect gripRect() const;
    // The page button at that place in button order; empty beyond the last.
    QRect pageButtonRect(int place) const;

public slots:
    void pageChanged(int page);
    // Brings the dialog forward, gives it the focus and blinks its title bar.
    void setAttention();

signals:
    void subTypeChanged(int index);
    void updateCustomWidget(int code);

protected:
    // The block's page-0 content, built on the first show as a child of parent; may be null.
    virtual QWidget* createCustomWidget(QWidget* parent);

    bool event(QEvent* event) override;
    void customEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private slots:
    void nodeNameChanged_Slot();
    void mouseEnter_Slot();
    void subTypeSelected_Slot(int index);
    void attentionTimerTimeout();

private:
    void createFrameButtons(int count);
    void createPages(const QList<int>& pages);
    void markCurrentButton();
    void handFocusToCanvas();
    void takeFocusWhereItShows();
    // The page shown's first control that shows the focus however it came; null when none does.
    QWidget* firstControlShowingFocus() const;
    // The smallest size that shows the frame and the shown page whole.
    QSize leastSize() const;
    void holdLeastSize();
    void buildCustomPage();
    static void commitTypedNumbersOnly(QWidget* page);
    QWidget* buildSubTypeSelector(QWidget* parent);
    QRect titleTextRect() const;
    // The block's name as the title bar shows it: cut short with an ellipsis where it does not fit.
    QString shownTitle() const;
    ScaleWidget* scaleWidget() const;
    void refitScaleWidget();

    bool m_closing = false;
    // The view can outlive the block when a whole program goes: its blocks are deleted before its
    // dialog area, and a dialog then has no block left to tell.
    QPointer<StateNode> m_node;
    QPointer<DialogView> m_dialogView;
    QComboBox* m_subTypeSelector = nullptr;
    QList<QRect> m_buttonRects;
    QList<DialogPageButton*> m_pageButtons;
    DialogCloseBox* m_closeBox = nullptr;
    QMap<int, QWidget*> m_pages;
    QMap<int, int> m_buttonPages;
    int m_currentPage = 3;
    QPoint m_pressPos;
    MouseMode m_mouseMode = NONE;
    bool m_moved = false;
    bool m_selected = false;
    bool m_shownOnce = false;
    QSize m_restoredSize;
    QTimer* m_attentionTimer;
    unsigned m_attentionCount = 0;
};
