#pragma once

#include "nodedialog.h"

#include <array>

class ChannelParams;
class ChannelPushButton;
class Plotter;
class QHBoxLayout;
class QPushButton;
class Scope;
class TimeScale;

// The scope's page: a row of buttons above the plot, each showing or hiding a settings panel to
// the right of it (channels in order, then the time base). Which panels are shown is kept with the
// block, so the dialog comes back as it was left.
class ScopeDialog : public NodeDialog
{
    Q_OBJECT

public:
    ScopeDialog(DialogView* view, Scope* scope);

    void showChannelParams(unsigned ch, bool show);
    void showTimescale(bool show);

    Plotter* plotter() const { return m_plotter; }
    ChannelParams* channelParams(unsigned ch) const;
    TimeScale* timeScale() const { return m_timeScale; }
    ChannelPushButton* channelButton(unsigned ch) const;
    QPushButton* timeButton() const { return m_timeButton; }
    QHBoxLayout* pageLayout() const { return m_layout; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void channel_pushButton_clicked_Slot(unsigned ch);
    void time_clicked();
    void edited();
    void updateCustomWidget_Slot(int code);

private:
    QWidget* buildButtonColumn(QWidget* page);
    void fitPage();
    QString buttonText(const QString& label, bool shown) const;

    std::array<bool, 3> m_initialParamsShown{};
    bool m_initialTimeShown = false;
    std::array<ChannelPushButton*, 3> m_channelButton{};
    QPushButton* m_timeButton = nullptr;
    QString m_channelLabel;
    QString m_timeLabel;
    Plotter* m_plotter = nullptr;
    Scope* m_scope;
    std::array<ChannelParams*, 3> m_channelParams{};
    TimeScale* m_timeScale = nullptr;
    QHBoxLayout* m_layout = nullptr;
};
