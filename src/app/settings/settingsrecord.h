#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The robot address entered into an empty host list, and shown in the usage example.
inline constexpr char DEFAULT_ROBOT_ADDRESS[] = "127.0.0.1";

// The limits of the default canvas size; a stored size outside them is brought inside.
inline constexpr int CANVAS_MIN_SIZE = 200;
inline constexpr int CANVAS_MAX_SIZE = 20000;

// The OPC client's part of the settings file, as plain data.
struct OpcSettings
{
    // Set when the file had an `opc` element; the client keeps its own value otherwise.
    std::optional<QString> lastServer;
    // Port id (0 to 15) to OPC item id; empty means the client keeps its configuration.
    QMap<int, QString> ports;
};

// What the settings file holds for other parts of the program. main fills it from the robot
// connection and the OPC client before saving, and hands it to them after loading, so the
// settings code depends on neither.
struct SettingsRecord
{
    // The robot host list in the connection's order: the current host first, at most
    // HostHistory::MAXHOSTS. Restore it by putting the entries in front one after the other from
    // the last to the first.
    QStringList hosts;
    OpcSettings opc;
    // The port on which the robot link receives camera frames; unset when the file names none, so
    // the link keeps its own default. 0 lets the system choose a free port.
    std::optional<unsigned> imagePort;
};

// The attribute name of an OPC port in the settings file: "DO_Port_0" to "DO_Port_3" for the ids
// 0 to 3, then "DI_Port_n" (4-7), "AO_Port_n" (8-11) and "AI_Port_n" (12-15); empty for any other id.
QString opcPortAttributeName(int portId);
