#pragma once

#include <QEvent>
#include <QString>

// The one table of custom event numbers. Worker threads and robot-library callbacks notify the
// GUI thread only by posting these events. 1005 is unused; 1000 and 1006 are each
// shared by two classes that go to different receivers.
namespace TesViewEvent {
enum Type : int {
    Step = 1000, // StateProcessorStepEvent, TVMapBuilderView::RobotMovedEvent
    StateBaseStop = 1001,
    StateBaseCaptionChanged = 1002,
    StopDatatips = 1003,
    CallAcrossThreads = 1004, // a worker's call for the GUI thread (crossthreadpost.cpp)
    DialogUpdate = 1006,      // NodeDialogUpdateEvent, KIVDialogUpdateEvent
    ComCenterConnected = 1007,
    ComCenterConnectionClosed = 1008,
    ComCenterError = 1009,
    ShowDatatips = 1010,
    StateProcessorStart = 1011,
    StateProcessorStop = 1012,
    ComCenterTesvaronInfo = 1013,
    NodeSetPixmap = 1014,
    OpenFile = 1015,
};

inline QEvent::Type qtType(Type t)
{
    return static_cast<QEvent::Type>(t);
}
} // namespace TesViewEvent

// Base of the two events numbered 1000: the program thread's cycle notice to the main window and
// the position view's robot-moved notice to itself.
class TickEvent : public QEvent
{
public:
    TickEvent() : QEvent(TesViewEvent::qtType(TesViewEvent::Step)) {}
};

// Program thread, every second cycle: the main window turns the clocks of running programs.
class StateProcessorStepEvent : public TickEvent
{};

// Base of the two events numbered 1006 (block dialogs and image dialogs refresh their contents).
// The number is a variable because the image library's dialogs are told theirs at start-up.
// The code tells the dialog what changed; the blocks that post it today leave it at 0.
class DialogUpdateEventBase : public QEvent
{
public:
    explicit DialogUpdateEventBase(int type = TesViewEvent::DialogUpdate, int code = 0)
        : QEvent(QEvent::Type(type)), m_code(code)
    {}
    int code() const { return m_code; }

private:
    int m_code;
};

// A block to its open dialog: new data to show.
class NodeDialogUpdateEvent : public DialogUpdateEventBase
{
public:
    explicit NodeDialogUpdateEvent(int code = 0) : DialogUpdateEventBase(TesViewEvent::DialogUpdate, code) {}
};

// Events that carry the id of the sheet they concern.
class SheetEvent : public QEvent
{
public:
    SheetEvent(TesViewEvent::Type type, unsigned sheetId) : QEvent(TesViewEvent::qtType(type)), m_id(sheetId) {}
    unsigned id() const { return m_id; }

private:
    unsigned m_id;
};

class StateBaseStopEvent : public SheetEvent
{
public:
    explicit StateBaseStopEvent(unsigned id) : SheetEvent(TesViewEvent::StateBaseStop, id) {}
};

class StateBaseCaptionChangedEvent : public SheetEvent
{
public:
    explicit StateBaseCaptionChangedEvent(unsigned id) : SheetEvent(TesViewEvent::StateBaseCaptionChanged, id) {}
};

// Events without data, told apart by their number only.
template <TesViewEvent::Type N>
class PlainEvent : public QEvent
{
public:
    PlainEvent() : QEvent(TesViewEvent::qtType(N)) {}
};

class ComCenterConnectedEvent : public PlainEvent<TesViewEvent::ComCenterConnected>
{};
class ComCenterConnectionClosedEvent : public PlainEvent<TesViewEvent::ComCenterConnectionClosed>
{};
class ComCenterTesvaronInfoEvent : public PlainEvent<TesViewEvent::ComCenterTesvaronInfo>
{};
class ShowDatatipsEvent : public PlainEvent<TesViewEvent::ShowDatatips>
{};
class StopDatatipsEvent : public PlainEvent<TesViewEvent::StopDatatips>
{};
class StateProcessorStartEvent : public PlainEvent<TesViewEvent::StateProcessorStart>
{};
class StateProcessorStopEvent : public PlainEvent<TesViewEvent::StateProcessorStop>
{};
class NodeSetPixmapEvent : public PlainEvent<TesViewEvent::NodeSetPixmap>
{};

class ComCenterErrorEvent : public QEvent
{
public:
    explicit ComCenterErrorEvent(int code) : QEvent(TesViewEvent::qtType(TesViewEvent::ComCenterError)), m_code(code) {}
    int errorCode() const { return m_code; }

private:
    int m_code;
};

// A project file dropped on a canvas view, for the main window to open.
class OpenFileEvent : public QEvent
{
public:
    explicit OpenFileEvent(const QString& fileName)
        : QEvent(TesViewEvent::qtType(TesViewEvent::OpenFile)), m_fileName(fileName)
    {}
    const QString& fileName() const { return m_fileName; }

private:
    QString m_fileName;
};
