#!/usr/bin/env python3
"""Fills the German catalogue's unfinished entries from the glossary below.

Run after `cmake --build build --target translations_lupdate`; entries the glossary does not know stay
unfinished. Key sequences ("Ctrl+Z") keep their English form, since key names are parsed in English.
"""
import re
import sys
import xml.etree.ElementTree as ET

GLOSSARY = {
    "Another save of this file is under way; nothing was written. Try again in a moment.":
        "Eine andere Speicherung dieser Datei ist im Gange; nichts wurde geschrieben. Bitte gleich noch einmal versuchen.",
    "Another program holds a lock on the whole file; nothing was written. Try again once it lets go of it.":
        "Ein anderes Programm hält eine Sperre auf der ganzen Datei; nichts wurde geschrieben. Bitte erneut versuchen, sobald es sie freigibt.",
    "The program was written whole, but the file was moved or replaced by another meanwhile; its name no longer leads "
    "to what was written.":
        "Das Programm wurde vollständig geschrieben, aber die Datei wurde währenddessen verschoben oder durch eine andere "
        "ersetzt; ihr Name führt nicht mehr zu dem Geschriebenen.",
    "%1. It cannot be told whether the file now holds the new contents or still the old ones.":
        "%1. Ob die Datei jetzt die neuen Inhalte enthält oder noch die alten, lässt sich nicht feststellen.",
    "Copies of the file's earlier contents are kept in:\n%1": "Kopien früherer Inhalte der Datei sind erhalten in:\n%1",
    "%1 (made of %2)": "%1 (Kopie von %2)",
    "To get the program back, copy it to a name ending in .tsn and open that.":
        "Um das Programm zurückzuholen, kopieren Sie die Kopie unter einen Namen, der auf .tsn endet, und öffnen Sie "
        "diesen.",
    "To get the program back, copy one of them to a name ending in .tsn and open that.":
        "Um das Programm zurückzuholen, kopieren Sie eine der Kopien unter einen Namen, der auf .tsn endet, und öffnen "
        "Sie diesen.",
    "To get the old program back, copy it to a name ending in .tsn and open that.":
        "Um das alte Programm zurückzuholen, kopieren Sie die Kopie unter einen Namen, der auf .tsn endet, und öffnen "
        "Sie diesen.",
    "Close": "Schließen", "Only one net per input.": "Nur ein Netz pro Eingang.",
    "Only outputs.": "Nur Ausgänge.", "Only one output per net.": "Nur ein Ausgang pro Netz.",
    "Only inputs.": "Nur Eingänge.",
    "A block is wired to itself only through a corner.":
        "Ein Baustein wird nur über einen Eckpunkt mit sich selbst verbunden.", "IMG": "BILD", "&Edit": "&Bearbeiten", "&Undo": "&Rückgängig",
    "&Redo": "&Wiederherstellen", "&Cut": "&Ausschneiden", "C&opy": "&Kopieren", "&Paste": "&Einfügen",
    "Delete": "Löschen", "Select All": "Alles auswählen", "Clear selection": "Auswahl aufheben",
    "&File": "&Datei", "New": "Neu", "Function block program": "Funktionsbausteinprogramm",
    "Flow control program": "Ablaufsteuerung", "&Open": "Ö&ffnen", "&Save": "&Speichern",
    "Save &As": "Speichern &unter", "Save All": "Alles speichern", "&Close": "S&chließen",
    "&Print": "&Drucken", "&Properties": "&Eigenschaften", "Recent Files": "Zuletzt geöffnet",
    "E&xit": "&Beenden", "IP address:": "IP-Adresse:", "Toolbar": "Werkzeuge",
    "Connecting to %1.": "Verbinde mit %1.", "Connected to %1.": "Verbunden mit %1.",
    "Connection to %1 closed.": "Verbindung zu %1 geschlossen.",
    "Connection to %1 closed: %2": "Verbindung zu %1 geschlossen: %2",
    "Connection refused.": "Verbindung abgelehnt.", "Writing to socket failed.": "Schreiben auf den Socket fehlgeschlagen.",
    "Reading from socket failed.": "Lesen vom Socket fehlgeschlagen.",
    "Creating image server socket failed.": "Anlegen des Bildserver-Sockets fehlgeschlagen.",
    "Binding image server to port %1 failed.": "Binden des Bildservers an Port %1 fehlgeschlagen.",
    "Tesvaron has not been sending anything for more than %1 milliseconds.":
        "Tesvaron hat seit mehr als %1 Millisekunden nichts gesendet.",
    "Tesvaron is already in use.": "Tesvaron wird bereits verwendet.",
    "DNS lookup of %1 failed.": "DNS-Auflösung von %1 fehlgeschlagen.",
    "Winsock2 initialisation failes.": "Initialisierung von Winsock2 fehlgeschlagen.",
    "Communication error.": "Kommunikationsfehler.", "Close %1": "%1 schließen", "Cancel": "Abbrechen",
    "Yes": "Ja", "No": "Nein", "file %1": "Datei %1", "Save As": "Speichern unter",
    "The file %1 already exists.\n\nDo you want to replace the existing file?":
        "Die Datei %1 existiert bereits.\n\nMöchten Sie die vorhandene Datei ersetzen?",
    "File is currently in use and cannot be overwritten.":
        "Die Datei wird gerade verwendet und kann nicht überschrieben werden.",
    "Can not write to %1.\n\nDo you want to choose a different filename?":
        "%1 kann nicht geschrieben werden.\n\nMöchten Sie einen anderen Dateinamen wählen?",
    "Connection denied: ": "Verbindung abgelehnt: ", "Loop.": "Schleife.",
    "Double connection.": "Doppelte Verbindung.", "Nets can be connected.": "Netze können verbunden werden.",
    "Incompatible datatypes.": "Inkompatible Datentypen.",
    "The new net connects to slots already connected to this netpoint.":
        "Das neue Netz verbindet Anschlüsse, die schon mit diesem Netzpunkt verbunden sind.",
    "Netpoint and net can be connected.": "Netzpunkt und Netz können verbunden werden.",
    "Ok": "Ok", "Abs": "Betrag", "Math": "Mathematik", "Division": "Division", "Modulo": "Modulo",
    "Addition": "Addition", "Subtraction": "Subtraktion", "Multiplication": "Multiplikation",
    "Minimum": "Minimum", "Maximum": "Maximum", "Compare": "Vergleich", "Greater": "Größer",
    "Less": "Kleiner", "Greater equal": "Größer gleich", "Less equal": "Kleiner gleich",
    "Equal": "Gleich", "Not equal": "Ungleich", "Constant": "Konstante", "Output": "Ausgang",
    "Exit %1": "Ende %1", "Exit": "Ende",
    "The execution collides with currently running items.\nDo you want to stop execution of the listed items and start execution?":
        "Die Ausführung kollidiert mit laufenden Programmen.\nMöchten Sie die aufgeführten Programme anhalten und die Ausführung starten?",
    "Save changes to the following items?": "Änderungen an folgenden Programmen speichern?",
    "Slot and net can be connected.": "Anschluss und Netz können verbunden werden.",
    "Unnamed": "Unbenannt", "Unnamed%1": "Unbenannt%1",
    "New function block program": "Neues Funktionsbausteinprogramm",
    "New flow control program": "Neue Ablaufsteuerung", "Open file": "Datei öffnen", "Save file": "Datei speichern",
    "Start": "Start", "Pause": "Pause",
    "Stop - Press twice or Ctrl+Space to stop all": "Stopp - zweimal drücken oder Strg+Leertaste hält alles an",
    "cartesian": "kartesisch", "polar": "polar", "&View": "&Ansicht", "Zoom in": "Vergrößern",
    "Zoom out": "Verkleinern", "Increase grid": "Raster vergrößern", "Decrease grid": "Raster verkleinern",
    "Show data": "Daten anzeigen", "Show grid": "Raster anzeigen", "Show sorting": "Reihenfolge anzeigen",
    "Library": "Bibliothek", "Connection to %1 active.": "Verbindung zu %1 aktiv.",
    "Connected to %1 in passive mode.": "Mit %1 im passiven Modus verbunden.",
    "Not connected.": "Nicht verbunden.", "&Window": "&Fenster",
    "Close All Documents": "Alle Programme schließen", "Close All Dialogs": "Alle Dialoge schließen",
    "Motor": "Motor", "Motor %1": "Motor %1", "set velocity [rpm]": "Sollgeschwindigkeit [U/min]",
    "priority": "Priorität", "reset position": "Position zurücksetzen", "Brake": "Bremse",
    "actual velocity [rpm]": "Istgeschwindigkeit [U/min]", "actual position": "Istposition",
    "motor current [A]": "Motorstrom [A]", "Omnidrive": "Omniantrieb", "vx set [mm/s]": "vx soll [mm/s]",
    "vy set [mm/s]": "vy soll [mm/s]", "omega set [deg/s]": "omega soll [Grad/s]",
    "v1 set [rpm]": "v1 soll [U/min]", "v2 set [rpm]": "v2 soll [U/min]", "v3 set [rpm]": "v3 soll [U/min]",
    "v1 [rpm]": "v1 [U/min]", "v2 [rpm]": "v2 [U/min]", "v3 [rpm]": "v3 [U/min]", "vx [mm/s]": "vx [mm/s]",
    "vy [mm/s]": "vy [mm/s]", "omega [deg/s]": "omega [Grad/s]", "Distance": "Abstand",
    "Distance %1": "Abstand %1", "Value [V]": "Wert [V]", "Heading [deg]": "Richtung [Grad]",
    "Bumper": "Stoßleiste", "Gripper": "Greifer", "close": "schließen", "enable": "freigeben",
    "opened": "geöffnet", "closed": "geschlossen", "Odometry": "Odometrie", "x [mm]": "x [mm]",
    "y [mm]": "y [mm]", "phi [deg]": "phi [Grad]", "set": "setzen", "EncoderInput": "Encodereingang",
    "Encoder input": "Encodereingang", "velocity [ticks/s]": "Geschwindigkeit [Ticks/s]",
    "position [ticks]": "Position [Ticks]", "Power Management": "Energieverwaltung",
    "Power consumption in A": "Stromaufnahme in A", "Battery in Volt": "Batterie in Volt",
    "PowerOutput": "Leistungsausgang", "Power output": "Leistungsausgang", "set point": "Sollwert",
    "current [A]": "Strom [A]",
}

# Vector and transfer function blocks.
GLOSSARY.update({
    "Vector": "Vektor", "Vectorconstant": "Vektorkonstante", "cartesian to vector": "kartesisch nach Vektor",
    "polar to vector": "polar nach Vektor", "Vector to cartesian": "Vektor nach kartesisch",
    "Vector to polar": "Vektor nach polar", "Length": "Länge", "Direction/deg": "Winkel/Grad",
    "Scalar*Vector": "Skalar*Vektor", "Set length": "Länge setzen", "Rotate": "Rotieren",
    "Vector*Vector": "Vektor*Vektor", "a": "a", "b": "b", "a*b": "a*b", "Transfer": "Übertragung",
    "Transferfunction": "Transferfunktion",
})

# Logic, gate, counter, time, multiplexer and smoothing blocks, and the texts of their dialogs.
GLOSSARY.update({
    "Counter": "Zähler", "Counter up": "Zähler Auf", "Counter down": "Zähler Ab", "Input": "Eingang",
    "Reset": "Rücksetzen", "Time": "Zeit", "reset": "rücksetzen", "ms from reset": "ms seit Rücksetzen",
    "NOT": "NICHT", "a": "a", "not a": "nicht a", "AND": "UND", "AND FL": "UND FL", "NAND": "NAND",
    "NAND FL": "NAND FL", "OR": "ODER", "NOR": "NOR", "XOR": "XOR", "RS": "RS", "S": "S", "R": "R",
    "Par": "Par", "Q": "Q", "1": "1", "2": "2", "3": "3", "4": "4", "Logo4to1_1": "Logo4to1_1",
    "Logo4to1_0": "Logo4to1_0", "Logo2to1_0": "Logo2to1_0", "Logo3to1": "Logo3to1", "Logic": "Logik",
    "Value-Multiplexer": "Wert-Multiplexer", "Value-Demultiplexer": "Wert-Demultiplexer", "Select": "Auswahl",
    "Filter": "Filter", "Smooth": "Glättung", "Count on rising edge": "Auf steigender Flanke zählen",
    "Count on falling edge": "Auf fallender Flanke zählen", "Reset on start": "Bei Start auf Null setzen",
    "Output channels:": "Anzahl Ausgänge:", "Input channels:": "Anzahl Eingänge:", "Depth:": "Tiefe:",
})

# The hidden games.
GLOSSARY.update({
    "Press N to start playing": "Drücken Sie N, um zu spielen", "Score": "Punkte", "Level": "Level",
    "Ships": "Schiffe", "Fuel": "Treibstoff",
    "Ship Destroyed. Press L to launch.": "Schiff zerstört. Drücken Sie L zum Starten.",
    "Error: Cannot read sprite images": "Fehler: Die Sprite-Bilder können nicht gelesen werden",
    "&Quit": "&Beenden", "&New Game": "&Neues Spiel", "&Pause": "&Pause", "Press": "Drücken Sie",
})

# Loading and saving programs.
GLOSSARY.update({
    "The file is write-protected.": "Die Datei ist schreibgeschützt.",
    "The file was replaced by another while it was being saved; nothing was written.":
        "Die Datei wurde während des Speicherns durch eine andere ersetzt; nichts wurde geschrieben.",
    "%1 is a symbolic link that belongs to another user; it is not followed for writing.":
        "%1 ist eine symbolische Verknüpfung, die einem anderen Benutzer gehört; sie wird zum Schreiben nicht verfolgt.",
    "Could not save %1:\n%2": "%1 konnte nicht gespeichert werden:\n%2",
    "Whether %1 was saved cannot be told:\n%2\nSave again once it can be reached.":
        "Ob %1 gespeichert wurde, lässt sich nicht feststellen:\n%2\nBitte erneut speichern, sobald die Datei wieder "
        "erreichbar ist.",
    "Loading %1 left out %2 of its nets: they name a missing block or break a wiring rule.\n"
    "Saving the program will not bring them back.":
        "Beim Laden von %1 wurden %2 seiner Netze ausgelassen: Sie nennen einen fehlenden Baustein oder "
        "verletzen eine Verdrahtungsregel.\nSpeichern bringt sie nicht zurück.",
})

# Why a file does not load.
GLOSSARY.update({
    "The file is not XML in UTF-8, ASCII or Latin-1.": "Die Datei ist kein XML in UTF-8, ASCII oder Latin-1.",
    "The file holds a document type declaration, which programs never carry.":
        "Die Datei enthält eine Dokumenttyp-Deklaration, die Programme nie haben.",
    "An element has more than %L1 attributes.": "Ein Element hat mehr als %L1 Attribute.",
    "The file declares more than %L1 namespaces.": "Die Datei deklariert mehr als %L1 Namensräume.",
    "Elements are nested deeper than %L1 levels.": "Elemente sind tiefer als %L1 Ebenen verschachtelt.",
    "The file is not well-formed XML.": "Die Datei ist kein wohlgeformtes XML.",
    "Line %1: %2": "Zeile %1: %2",
    "The file is not a program.": "Die Datei ist kein Programm.",
    "The program %1 cannot be found; looked for %2.": "Das Programm %1 wurde nicht gefunden; gesucht wurde %2.",
    "The program %1 cannot be loaded.": "Das Programm %1 kann nicht geladen werden.",
    "The program %1 cannot be loaded: %2": "Das Programm %1 kann nicht geladen werden: %2",
    "%1 is not a function-block program.": "%1 ist kein Funktionsbausteinprogramm.",
})

# Why a block in a file does not load: the block, then what is wrong with it.
GLOSSARY.update({
    "Block %1": "Baustein %1", "Block %1 (%2)": "Baustein %1 (%2)",
    "A block without an id": "Ein Baustein ohne Kennung", "The block %1 without an id": "Der Baustein %1 ohne Kennung",
    "%1: %2": "%1: %2",
    "it has no name.": "er hat keinen Namen.", "it has no position.": "er hat keine Position.",
    "one of its parameters has no name.": "einer seiner Parameter hat keinen Namen.",
    "its position %1 is \"%2\", not a whole number above 0.":
        "seine Position %1 ist \u201e%2\u201c, keine ganze Zahl über 0.",
    "its main type \"%1\" is not a whole number from 1 to 65535.":
        "sein Haupttyp \u201e%1\u201c ist keine ganze Zahl von 1 bis 65535.",
    "its main type \"%1\" is not a whole number from 0 to 65535.":
        "sein Haupttyp \u201e%1\u201c ist keine ganze Zahl von 0 bis 65535.",
    "its sub-type \"%1\" is not a whole number from 0 to 65535.":
        "sein Untertyp \u201e%1\u201c ist keine ganze Zahl von 0 bis 65535.",
    "its main type %1 is unknown.": "sein Haupttyp %1 ist unbekannt.",
    "its main type %1 is no function block.": "sein Haupttyp %1 ist kein Funktionsbaustein.",
    "its main type %1 is no element of a flow-control program.":
        "sein Haupttyp %1 ist kein Element einer Ablaufsteuerung.",
    "its count of slots on the %1 is \"%2\", not a whole number from 0 to %3.":
        "die Zahl seiner Anschlüsse %1 ist \u201e%2\u201c, keine ganze Zahl von 0 bis %3.",
    "a program block belongs in a stateblock element.": "ein Programmbaustein gehört in ein stateblock-Element.",
    "only a program block belongs in a stateblock element.":
        "in ein stateblock-Element gehört nur ein Programmbaustein.",
    "Net %1 names a missing element or breaks a wiring rule.":
        "Netz %1 nennt ein fehlendes Element oder verletzt eine Verdrahtungsregel.",
    "its id %1 is already the id of %2.": "seine Kennung %1 ist schon die Kennung von %2.",
    "Net %1 (net number %2 in the file)": "Netz %1 (Netz Nummer %2 der Datei)",
    "%1: its id %2 is already the id of %3.": "%1: seine Kennung %2 ist schon die Kennung von %3.",
    "A program block names %1, this flow-control program's own file, instead of a function-block program.":
        "Ein Programmbaustein nennt %1, die eigene Datei dieser Ablaufsteuerung, statt eines "
        "Funktionsbausteinprogramms.",
})

# Indexed inputs and outputs, NorthStar, joystick and control panel.
GLOSSARY.update({
    "DigitalOutput": "Digitalausgang", "Digital output": "Digitaler Ausgang", "output": "Ausgang",
    "Relay": "Relais", "DigitalInput": "Digitaleingang", "Digital input": "Digitaler Eingang", "input": "Eingang",
    "ADC": "ADC", "Analog input": "Analoger Eingang", "value [V]": "Wert [V]", "DO %1": "DO %1",
    "Rel %1": "Rel %1", "DI %1": "DI %1", "AIN %1": "AIN %1", "NorthStar": "NorthStar", "NStar": "NStar",
    "x": "x", "y": "y", "phi": "phi", "spots": "Spots", "Joystick": "Joystick", "fx": "fx", "fy": "fy",
    "A": "A", "B": "B", "C": "C", "D": "D", "E": "E", "ControlPanel": "Steuerpult", "vx": "vx", "vy": "vy",
    "omega": "omega", "spot0": "Spot0", "spot1": "Spot1", "Set room:": "Raum setzen:",
    "Current room:": "Aktueller Raum:", "Timestamp:": "Zeitstempel:", "No. spots:": "Anz. Spots:",
    "Set origin": "Ursprung setzen",
})

# Status-bar rates, Extras and Help menus, the options dialog and its pages, the robot information.
GLOSSARY.update({
    "Size of transmitted JPEG-image.": "Größe des übertragenen JPEG-Bildes.",
    "Program processing frequency in Hertz.": "Verarbeitungsfrequenz des Programms in Hertz.",
    "Image processing frequency in Hertz.": "Bildverarbeitungsfrequenz in Hertz.",
    "Serial line update frequency in Hertz.": "Aktualisierungsfrequenz der seriellen Leitung in Hertz.",
    "E&xtras": "E&xtras", "Options": "Optionen", "Shutdown Tesvaron": "Tesvaron herunterfahren",
    "Languages": "Sprachen", "Ok": "Ok",
    "Restart the application to let the new settings take effect.":
        "Starten Sie die Anwendung neu, damit die neuen Einstellungen wirksam werden.",
    "Translationfile %1 not found.": "Übersetzungsdatei %1 nicht gefunden.",
    "Do you really want to shut down Tesvaron?": "Wollen Sie Tesvaron wirklich herunterfahren?",
    "&Help": "&Hilfe", "Dynamic Help": "Dynamische Hilfe", "Contents": "Inhalt", "About": "Über",
    "Info": "Info", "Joystick": "Joystick", "Joysticks": "Joysticks", "Scan": "Suchen",
    "New Item": "Neuer Eintrag", "Networking": "Netzwerk", "Image server port": "Port des Bildservers",
    "any free port": "beliebiger freier Port", "Workspace": "Arbeitsfläche", "Stepmode": "Schrittmodus",
    "Security": "Sicherheit", "OPC Client": "OPC-Client",
    "Select an option from the left.": "Wählen Sie links eine Option aus.", "Clear": "Leeren",
    "IP address history": "Liste der IP-Adressen", "File history": "Liste der Dateien",
    "use settings as default": "Einstellungen als Standard verwenden", "Stable": "Stabil", "Fast": "Schnell",
    "Workspace Size": "Größe der Arbeitsfläche", "Size": "Größe", "Fit": "Anpassen", "x:": "x:", "y:": "y:",
})

# The diagram editor.
GLOSSARY.update({
    "Cut": "Ausschneiden", "Copy": "Kopieren", "Paste": "Einfügen",
    "Undo failed: the program was only partly restored, and the undo history was cleared.":
        "Rückgängig fehlgeschlagen: Das Programm wurde nur teilweise wiederhergestellt, und der Verlauf "
        "wurde gelöscht.",
    "The deleted block could not be recorded; Undo cannot bring it back.":
        "Der gelöschte Baustein konnte nicht aufgezeichnet werden; Rückgängig kann ihn nicht zurückholen.",
})

# The block palette.
GLOSSARY.update({
    "Function block library": "Funktionsbaustein-Bibliothek", "Programs": "Programme", "Logic": "Logik",
    "Mathematics": "Mathematik", "Vector analysis": "Vektorrechnung", "Display": "Anzeigen",
    "Image processing": "Bildverarbeitung", "Generators": "Generatoren", "Filter": "Filter",
    "Tesvaron Hardware": "Tesvaron Hardware", "Navigation": "Navigation", "Input devices": "Eingabegeräte",
    "Data exchange": "Datenaustausch", "Sequence control": "Ablaufsteuerung",
})

# The camera and the image viewer.
GLOSSARY.update({
    "Camera": "Kamera",
    "No image available\n\nCheck your firewall settings\nin order to allow image\nreceiving on port %1:TCP":
        "Kein Bild verfügbar\n\nPrüfen Sie die Einstellungen\nIhrer Firewall, damit Bilder\nauf Port %1:TCP ankommen",
    "No image available\n\nCheck your firewall settings\nin order to allow image\nreceiving over TCP":
        "Kein Bild verfügbar\n\nPrüfen Sie die Einstellungen\nIhrer Firewall, damit Bilder\nüber TCP ankommen",
})

# Texts whose translation depends on their context: the demo overlay's key caps show the German key
# names, while the Edit menu's "Del" and "Esc" are key sequences parsed in English.
CONTEXT_GLOSSARY = {("DemoWidget", "Ctrl"): "Strg", ("DemoWidget", "Del"): "Entf",
                    # The side of a block in "its count of slots on the %1".
                    ("StateNode", "left"): "links", ("StateNode", "right"): "rechts",
                    ("StateNode", "top"): "oben", ("StateNode", "bottom"): "unten"}

# Flow-control programs.
GLOSSARY.update({
    "Sync": "Sync", "Synchronize And": "Synchronisation Und", "Synchronize Or": "Synchronisation Oder",
    "I%1": "I%1", "A": "A", "B": "B", "C": "C",
    "Error loading %1.\nThe file name %2 is referencing a currently opened statechart.":
        "Fehler beim Laden von %1.\nDer Dateiname %2 verweist auf eine geöffnete Ablaufsteuerung.",
    "Program %1 can not be closed.": "Programm %1 kann nicht geschlossen werden.",
    "This program can not be closed since it is referenced by the following flow controls:\n%1":
        "Dieses Programm kann nicht geschlossen werden, da es von folgenden Ablaufsteuerungen verwendet "
        "wird:\n%1",
    "Close all states inherited by %1?": "Alle von %1 verwendeten Programme schließen?",
})

# Block dialogs and the constants table.
GLOSSARY.update({
    "Slot": "Anschluss", "Function": "Funktion", "a": "a", "b": "b", "c": "c", "d": "d",
    "Name:": "Name:", "Active": "Aktiv", "Apply": "Übernehmen", "Name": "Name", "Value": "Wert",
    "Input channels:": "Anzahl Eingänge:", "Count on rising edge": "Auf steigender Flanke zählen",
    "Count on falling edge": "Auf fallender Flanke zählen", "Reset on start": "Bei Start auf Null setzen",
    "Depth:": "Tiefe:", "Output channels:": "Anzahl Ausgänge:",
})

# The vector dialogs, the vector display and the transfer-function editor.
GLOSSARY.update({
    "Vector display": "Vektor Anzeige", "Inputchannels:": "Anzahl Eingänge:", "Length:": "Länge:",
    "Phi:": "Winkel:", "Point:": "Punkt:", "Add": "Hinzufügen", "Remove": "Entfernen",
    "The range needs its minimum below its maximum.": "Der Bereich braucht ein Minimum unter seinem Maximum.",
})

# Slider, value files and global variables.
GLOSSARY.update({
    "Slider": "Schieberegler", "Value writer": "Wertschreiber", "Value reader": "Wertleser",
    "Global In": "Global In", "Global Out": "Global Out", "value": "Wert", "Global value %1": "Globaler Wert %1",
    "1": "1", "Text (*.txt)": "Text (*.txt)",
    "The value writer cannot write to \"%1\": %2\nThe program runs on without recording.":
        "Der Wertschreiber kann nicht in \"%1\" schreiben: %2\nDas Programm läuft ohne Aufzeichnung weiter.",
    "The value reader cannot read \"%1\": %2\nIts outputs stay 0.":
        "Der Wertleser kann \"%1\" nicht lesen: %2\nSeine Ausgänge bleiben 0.",
    "No file name is given": "Kein Dateiname angegeben",
    "The value writer could not write to \"%1\": %2\nThe recording ends with its last whole line; the program "
    "runs on.":
        "Der Wertschreiber konnte nicht in \"%1\" schreiben: %2\nDie Aufzeichnung endet mit ihrer letzten ganzen "
        "Zeile; das Programm läuft weiter.",
    "The file system of \"%1\" kept the old contents the value writer was to drop: they follow the new lines.\n"
    "The recording goes on; delete the file before recording into it again.":
        "Das Dateisystem von \"%1\" hat den alten Inhalt behalten, den der Wertschreiber verwerfen sollte: Er folgt "
        "auf die neuen Zeilen.\nDie Aufzeichnung läuft weiter; löschen Sie die Datei, bevor Sie wieder in sie "
        "aufzeichnen.",
})

# The signal generator, the scope and their dialogs.
GLOSSARY.update({
    "Generator": "Generator", "Square puls generator": "Rechteckgenerator",
    "Triangle puls generator": "Sägezahngenerator", "Sine generator": "Sinusgenerator", "Output": "Ausgang",
    "Scope": "Oszilloskop", "Ch": "Kanal", "Channel %1": "Kanal %1", "Show": "Anzeigen",
    "V-Position:": "V-Position:", "Off": "Aus", "Copy": "Kopieren",
})

# Robot block dialogs.
GLOSSARY.update({
    "kp=": "kp=", "ki=": "ki=", "kd=": "kd=", "spot0": "Punkt 0", "spot1": "Punkt 1",
    "Set room:": "Raum setzen:", "Current room:": "Aktueller Raum:", "Timestamp:": "Zeitstempel:",
    "No. spots:": "Anz. Punkte:", "Set origin": "Ursprung setzen",
})

# The OPC client page and the OPC blocks.
GLOSSARY.update({
    "Kalvo NuOPC OrvanPLC": "Kalvo NuOPC OrvanPLC", "Kalvo NuOPC Molvex": "Kalvo NuOPC Molvex",
    "Load": "Laden", "Save": "Speichern", "Port identifier": "Port-Kennung",
    "Select OPC server:": "OPC-Server wählen:", "Connect": "Verbinden", "Disconnect": "Trennen",
    "OPC Client Configuration": "OPC-Client-Konfiguration", "config %1": "Konfiguration %1",
    "Error saving configuration to %1": "Fehler beim Speichern der Konfiguration in %1",
    "Error loading %1": "Fehler beim Laden von %1",
    "Error loading %1: %2": "Fehler beim Laden von %1: %2",
    "OPC digital output": "OPC Digitalausgang", "OPC digital input": "OPC Digitaleingang",
    "OPC analog output": "OPC Analogausgang", "OPC analog input": "OPC Analogeingang", "Bit %1": "Bit %1",
    "DO Port: %1": "DO Port: %1", "DI Port: %1": "DI Port: %1", "AO Port: %1": "AO Port: %1",
    "AI Port: %1": "AI Port: %1",
})

# Navigation: the position view and the path driver.
GLOSSARY.update({
    "Position View": "Positionsanzeige", "PathDriver": "Bahnfahrer", "x actual": "x ist", "y actual": "y ist",
    "phi actual": "phi ist", "extern set": "extern setzen", "x set": "x soll", "y set": "y soll",
    "phi set": "phi soll", "extern x": "extern x", "extern y": "extern y", "extern phi": "extern phi",
    "vmax:": "vmax:", "omegamax:": "omegamax:", "kp:": "kp:", "ki:": "ki:", "kp omega:": "kp omega:",
    "ki omega:": "ki omega:", "Integral action limitation distance:": "Begrenzung des I-Anteils (Abstand):",
    "Integral action limitation angle:": "Begrenzung des I-Anteils (Winkel):",
    "max acceleration:": "max. Beschleunigung:",
})

# Image blocks and their dialogs.
GLOSSARY.update({
    "Colorspace": "Farbraum",
    "Segmenter": "Segmentierer", "Image": "Bild", "Segmented image": "Segmentiertes Bild",
    "SegExtractor": "SegExtractor", "Segment extractor": "Segmentextraktor", "Selected segment": "Gewähltes Segment",
    "X": "X", "Y": "Y", "area": "Fläche", "segment found": "Segment gefunden",
    "LineDetector": "LineDetector", "Line detector": "Liniendetektor", "image": "Bild", "Threshold": "Schwelle",
    "EdgeType": "Flankentyp", "LineX": "LineX", "Line found": "Linie gefunden",
    "search height": "Suchhöhe", "search start": "Suchbeginn", "edge type": "Flankentyp",
    "Show full image": "Ganzes Bild zeigen", "none": "keins", "Freeze image": "Bild einfrieren",
    "Edit segmentation...": "Segmentierung bearbeiten...", "Rectangle selection": "Rechteckauswahl",
    "Circle selection": "Kreisauswahl", "Add segment": "Segment hinzufügen", "Delete segment": "Segment löschen",
    "Move segment up": "Segment nach oben", "Move segment down": "Segment nach unten",
    "channel": "Kanal", "used pixel intensities": "verwendete Pixelintensitäten", "undo": "rückgängig",
})

# Files a project names, and the loader's limits.
GLOSSARY.update({
    "Not a regular file (a folder, pipe or device)": "Keine gewöhnliche Datei (ein Ordner, eine Pipe oder ein Gerät)",
    "The file is larger than 32 MiB.": "Die Datei ist größer als 32 MiB.",
    "The program has more than %L1 blocks.": "Das Programm hat mehr als %L1 Blöcke.",
    "The program has more than %L1 nets.": "Das Programm hat mehr als %L1 Netze.",
    "The file has more than %L1 elements.": "Die Datei hat mehr als %L1 Elemente.",
    "A name is longer than %L1 characters.": "Ein Name ist länger als %L1 Zeichen.",
})

KEYSEQUENCE = re.compile(r"^((Ctrl|Shift|Alt)\+)*([A-Z]|F\d+|Del|Esc|Space|Up|Down|Left|Right)$")


def translation_for(source, context=""):
    if (context, source) in CONTEXT_GLOSSARY:
        return CONTEXT_GLOSSARY[(context, source)]
    if source in GLOSSARY:
        return GLOSSARY[source]
    if KEYSEQUENCE.match(source) or re.fullmatch(r"[IOxy](%1)?", source):
        return source
    return None


def main(path):
    tree = ET.parse(path)
    filled = missing = 0
    for context in tree.getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            translation = message.find("translation")
            source = message.find("source").text or ""
            text = translation_for(source, name)
            if translation.get("type") != "unfinished" and (name, source) not in CONTEXT_GLOSSARY:
                continue
            if text is None:
                missing += 1
                continue
            if translation.text != text or translation.get("type") == "unfinished":
                filled += 1
            translation.text = text
            translation.attrib.pop("type", None)
    tree.write(path, encoding="utf-8", xml_declaration=True)
    print(f"filled {filled}, still unfinished {missing}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "tesview_de.ts")
