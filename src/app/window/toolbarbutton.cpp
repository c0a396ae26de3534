/*
 * Paints a checkable button from ready-made pictures and turns palette items dropped on it into a
 * game window or a picture dialog. dragEnterEvent and dropEvent both ask the static dropAction
 * what a payload means, so a drag is accepted exactly when its drop would be. Games open through
 * one launcher shared by all buttons, and each button keeps guarded pointers to the windows it
 * opened so that closeGames and the destructor can delete them.
 */
#include "toolbarbutton.h"

#include "core/pictures.h"
#include "focusframe.h"
#include "nodes/maintypes.h"
#include "nodes/nodedescriptor.h"
#include "screenfit.h"

#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace {

constexpr int BUTTONWIDTH = 29;
constexpr int BUTTONHEIGHT = 24;
const char* const PALETTEMIME = "xtype/mytype";

// A function-local static is built on first use, so the launcher can be set before or after the
// buttons exist.
ToolbarButton::GameLauncher& gameLauncher()
{
    static ToolbarButton::GameLauncher launcher;
    return launcher;
}

} // namespace

ToolbarButton::ToolbarButton(const QString& pressed, const QString& notPressed, const QString& disabled,
                             const QString& pressedActive, const QString& notPressedActive, QWidget* parent,
                             bool acceptDrops)
    : QToolButton(parent),
      m_pressed(picture(pressed)),
      m_notPressed(picture(notPressed)),
      m_disabled(picture(disabled)),
      m_pressedActive(picture(pressedActive)),
      m_notPressedActive(picture(notPressedActive))
{
    setAcceptDrops(acceptDrops);
    setFixedSize(BUTTONWIDTH, BUTTONHEIGHT);
}

void ToolbarButton::setGameLauncher(GameLauncher launcher)
{
    gameLauncher() = std::move(launcher);
}

void ToolbarButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap* shown = nullptr;
    // Disabled is tested first, so a disabled button keeps its one picture even while checked or
    // under the pointer.
    if (!isEnabled())
        shown = &m_disabled;
    else if (m_pointerOver)
        shown = isChecked() ? &m_pressedActive : &m_notPressedActive;
    else
        shown = isChecked() ? &m_pressed : &m_notPressed;
    p.drawPixmap(0, 0, *shown);
    FocusFrame::paint(p, *this, rect().adjusted(3, 3, -3, -3));
}

void ToolbarButton::enterEvent(QEnterEvent*)
{
    m_pointerOver = true;
    update();
}

void ToolbarButton::leaveEvent(QEvent*)
{
    m_pointerOver = false;
    update();
}

// *game is written only for a Counter: sub-type 0 gives FallingBlocks, every other sub-type
// Asteroids. In the other cases the caller's value stays as it was.
ToolbarButton::DropAction ToolbarButton::dropAction(const QByteArray& payload, Game* game)
{
    const NodeDescriptor d(payload);
    if (d.isEmpty())
        return DropAction::Nothing;
    if (d.getMainType() == MainType::Counter) {
        *game = d.getSubType() == 0 ? FallingBlocks : Asteroids;
        return DropAction::OpenGame;
    }
    return d.getMainType() == MainType::ValueMultiplexer ? DropAction::ShowPicture : DropAction::Nothing;
}

void ToolbarButton::dragEnterEvent(QDragEnterEvent* e)
{
    Game game;
    if (e->mimeData()->hasFormat(PALETTEMIME)
        && dropAction(e->mimeData()->data(PALETTEMIME), &game) != DropAction::Nothing)
        e->acceptProposedAction();
    else
        e->ignore();
}

void ToolbarButton::dropEvent(QDropEvent* e)
{
    Game game = FallingBlocks;
    const DropAction action = e->mimeData()->hasFormat(PALETTEMIME)
        ? dropAction(e->mimeData()->data(PALETTEMIME), &game)
        : DropAction::Nothing;
    if (action == DropAction::Nothing) {
        e->ignore();
        return;
    }
    // Accepted before acting, because showPicture runs a modal dialog and returns only once that
    // is closed.
    e->acceptProposedAction();
    if (action == DropAction::OpenGame)
        openGame(game);
    else
        showPicture();
}

ToolbarButton::~ToolbarButton()
{
    closeGames();
}

// Deleted at once, not later: the run may end before the event loop would delete them.
void ToolbarButton::closeGames()
{
    // A QPointer turns null when its window is deleted, so windows already gone are skipped and a
    // second call, such as the destructor's, finds nothing left.
    for (QPointer<QWidget>& game : m_games) {
        if (game) {
            game->close();
            delete game;
        }
    }
}

// At most one window per game: a drop raises the open one, or opens a new one after it closed.
void ToolbarButton::openGame(Game game)
{
    if (QWidget* open = m_games[game]) {
        open->raise();
        open->activateWindow();
        return;
    }
    // Calling an empty std::function throws, so with no launcher set the drop ends here.
    if (!gameLauncher())
        return;
    m_games[game] = gameLauncher()(game);
    if (m_games[game])
        m_games[game]->show();
}

void ToolbarButton::showPicture()
{
    QDialog dialog(nullptr);
    const QPixmap background = picture(QStringLiteral("ostern.png"));
    QPalette p = dialog.palette();
    p.setBrush(QPalette::Window, background);
    dialog.setPalette(p);
    dialog.resize(background.size());
    ScreenFit::keep(&dialog);
    dialog.exec();
}
