#pragma once

#include <QPixmap>
#include <QPointer>
#include <QToolButton>

#include <functional>

// A run button of the toolbar, drawn from five pictures (pressed, not pressed, disabled, and the
// two with the pointer over it). The Pause button also takes palette items dropped on it.
class ToolbarButton : public QToolButton
{
public:
    enum Game { FallingBlocks = 0, Asteroids = 1 };
    // What a palette item dropped on the button does.
    enum class DropAction { Nothing, OpenGame, ShowPicture };
    using GameLauncher = std::function<QWidget*(Game)>;

    ToolbarButton(const QString& pressed, const QString& notPressed, const QString& disabled,
                  const QString& pressedActive, const QString& notPressedActive, QWidget* parent, bool acceptDrops);
    ~ToolbarButton() override;

    // The games install what opens their windows; without it a game drop opens nothing.
    static void setGameLauncher(GameLauncher launcher);
    // What a palette item dropped on the button does; for a game, which one.
    static DropAction dropAction(const QByteArray& payload, Game* game);
    // Closes the games' windows this button opened; they live no longer than the main window.
    void closeGames();

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void openGame(Game game);
    void showPicture();

    bool m_pointerOver = false;
    QPixmap m_pressed, m_notPressed, m_disabled, m_pressedActive, m_notPressedActive;
    QPointer<QWidget> m_games[2];
};
