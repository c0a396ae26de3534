#pragma once

#include "nodedialog.h"

class NStar;
class NStarMagBar;
class QLabel;
class QPushButton;
class QSpinBox;

// The NorthStar block's live view: the two spot magnitudes as bars, the room the sensor reports,
// the readings' sequence number and the spots in view, refreshed by the update events the running
// block posts; the room to ask for and "Set origin".
class NStarDialog : public NodeDialog
{
    Q_OBJECT

public:
    static constexpr unsigned FULLSCALE = 65535;

    NStarDialog(DialogView* view, NStar* block);

    NStarMagBar* bar(int spot) const { return spot == 0 ? m_bar0 : m_bar1; }
    QLabel* roomLabel() const { return m_room; }
    QLabel* sequenceLabel() const { return m_sequence; }
    QLabel* spotsLabel() const { return m_spots; }
    QSpinBox* roomBox() const { return m_setRoom; }
    QPushButton* originButton() const { return m_setOrigin; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void updateCustomWidget_Slot(int code);
    void on_setRoom_valueChanged(int room);
    void on_setOrigin_clicked();

private:
    void updateValues();

    NStarMagBar* m_bar0 = nullptr;
    NStarMagBar* m_bar1 = nullptr;
    QLabel* m_room = nullptr;
    QLabel* m_sequence = nullptr;
    QLabel* m_spots = nullptr;
    NStar* m_block;
    QSpinBox* m_setRoom = nullptr;
    QPushButton* m_setOrigin = nullptr;
};
