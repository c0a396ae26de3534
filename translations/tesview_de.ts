<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="de_DE">
<context>
    <name>ADC</name>
    <message>
        <location filename="../src/robot/adc.cpp" line="+27" />
        <source>AIN %1</source>
        <translation>AIN %1</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../src/app/dialogs/aboutdialog.cpp" line="+27" />
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <location filename="../src/model/core/atomicfile.cpp" line="+195" />
        <source>The file was replaced by another while it was being saved; nothing was written.</source>
        <extracomment>Die Datei wurde während des Speicherns durch eine andere ersetzt; nichts wurde geschrieben.</extracomment>
        <translation>Die Datei wurde während des Speicherns durch eine andere ersetzt; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <location line="+44" />
        <source>The file is write-protected.</source>
        <translation>Die Datei ist schreibgeschützt.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>The file belongs to another user, who has not allowed you to change it.</source>
        <extracomment>Die Datei gehört einem anderen Benutzer, der Ihnen das Ändern nicht erlaubt hat.</extracomment>
        <translation>Die Datei gehört einem anderen Benutzer, der Ihnen das Ändern nicht erlaubt hat.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>The file was moved or replaced by another while it was being saved; it was not saved.</source>
        <extracomment>Die Datei wurde während des Speicherns verschoben oder ersetzt; sie wurde nicht gespeichert.</extracomment>
        <translation>Die Datei wurde während des Speicherns verschoben oder ersetzt; sie wurde nicht gespeichert.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>%1. The file&apos;s old contents are kept in %2.</source>
        <extracomment>%1 ist der Grund; %2 der Ort der Kopie. Die alten Inhalte der Datei sind in %2 erhalten.</extracomment>
        <translation>%1. Die alten Inhalte der Datei sind in %2 erhalten.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>The program was written whole, but the file was moved or replaced by another meanwhile; its name no longer leads to what was written.</source>
        <extracomment>Das Programm wurde vollständig geschrieben, aber die Datei wurde währenddessen verschoben oder durch eine andere ersetzt; ihr Name führt nicht mehr zu dem Geschriebenen.</extracomment>
        <translation>Das Programm wurde vollständig geschrieben, aber die Datei wurde währenddessen verschoben oder durch eine andere ersetzt; ihr Name führt nicht mehr zu dem Geschriebenen.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Another save of this file is under way; nothing was written. Try again in a moment.</source>
        <extracomment>Eine andere Speicherung dieser Datei ist im Gange; nichts wurde geschrieben. Bitte gleich noch einmal versuchen.</extracomment>
        <translation>Eine andere Speicherung dieser Datei ist im Gange; nichts wurde geschrieben. Bitte gleich noch einmal versuchen.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Another program holds a lock on the whole file; nothing was written. Try again once it lets go of it.</source>
        <extracomment>Ein anderes Programm hält eine Sperre auf der ganzen Datei; nichts wurde geschrieben. Bitte erneut versuchen, sobald es sie freigibt.</extracomment>
        <translation>Ein anderes Programm hält eine Sperre auf der ganzen Datei; nichts wurde geschrieben. Bitte erneut versuchen, sobald es sie freigibt.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>No copy of the file&apos;s old contents could be kept (%1); nothing was written.</source>
        <extracomment>%1 ist der Grund. Keine Kopie der alten Inhalte konnte angelegt werden (%1); nichts wurde geschrieben.</extracomment>
        <translation>Von den alten Inhalten der Datei konnte keine Kopie angelegt werden (%1); nichts wurde geschrieben.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>%1. It cannot be told whether the file now holds the new contents or still the old ones.</source>
        <extracomment>%1 ist der Grund. Ob die Datei jetzt die neuen Inhalte enthält oder noch die alten, lässt sich nicht feststellen.</extracomment>
        <translation>%1. Ob die Datei jetzt die neuen Inhalte enthält oder noch die alten, lässt sich nicht feststellen.</translation>
    </message>
</context>
<context>
    <name>BasicMath2Dialog</name>
    <message>
        <location filename="../src/blocks/basicmath2dialog.cpp" line="+18" />
        <source>Input channels:</source>
        <extracomment>Anzahl Eingänge:</extracomment>
        <translation>Anzahl Eingänge:</translation>
    </message>
</context>
<context>
    <name>CameraDialog</name>
    <message>
        <location filename="../src/vision/blocks/cameradialog.cpp" line="+24" />
        <source>Colorspace</source>
        <extracomment>Farbraum</extracomment>
        <translation>Farbraum</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Size</source>
        <extracomment>Größe</extracomment>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>ChannelParams</name>
    <message>
        <location filename="../src/blocks/scope/channelparams.cpp" line="+24" />
        <source>Channel %1</source>
        <extracomment>Kanal %1</extracomment>
        <translation>Kanal %1</translation>
    </message>
    <message>
        <location line="+51" />
        <source>Off</source>
        <extracomment>Aus</extracomment>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>ChannelParamsBase</name>
    <message>
        <location filename="../src/blocks/scope/channelparamsbase.cpp" line="+67" />
        <source>Show</source>
        <extracomment>Anzeigen</extracomment>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <location line="+2" />
        <source>V-Position:</source>
        <extracomment>V-Position:</extracomment>
        <translation>V-Position:</translation>
    </message>
</context>
<context>
    <name>ChartNode</name>
    <message>
        <location filename="../src/model/nodes/chart/chartnode.cpp" line="+65" />
        <source>its main type "%1" is not a whole number from 0 to 65535.</source>
        <extracomment>%1: the text the file holds</extracomment>
        <translation>sein Haupttyp „%1“ ist keine ganze Zahl von 0 bis 65535.</translation>
    </message>
    <message>
        <location line="+5" />
        <source>its sub-type "%1" is not a whole number from 0 to 65535.</source>
        <extracomment>%1: the text the file holds</extracomment>
        <translation>sein Untertyp „%1“ ist keine ganze Zahl von 0 bis 65535.</translation>
    </message>
    <message>
        <location line="+7" />
        <source>its main type %1 is no element of a flow-control program.</source>
        <extracomment>%1: a number; function blocks belong in function-block programs</extracomment>
        <translation>sein Haupttyp %1 ist kein Element einer Ablaufsteuerung.</translation>
    </message>
</context>
<context>
    <name>ClosePushButton</name>
    <message>
        <location filename="../src/app/window/closepushbutton.cpp" line="+16" />
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CounterDialog</name>
    <message>
        <location filename="../src/blocks/counterdialog.cpp" line="+17" />
        <source>Count on rising edge</source>
        <extracomment>Auf steigender Flanke zählen</extracomment>
        <translation>Auf steigender Flanke zählen</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Count on falling edge</source>
        <extracomment>Auf fallender Flanke zählen</extracomment>
        <translation>Auf fallender Flanke zählen</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Reset on start</source>
        <extracomment>Bei Start auf Null setzen</extracomment>
        <translation>Bei Start auf Null setzen</translation>
    </message>
</context>
<context>
    <name>DataSlot</name>
    <message>
        <location filename="../src/model/nodes/slots/dataslot.cpp" line="+19" />
        <source>Only one net per input.</source>
        <translation>Nur ein Netz pro Eingang.</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Only outputs.</source>
        <translation>Nur Ausgänge.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Only one output per net.</source>
        <translation>Nur ein Ausgang pro Netz.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Only inputs.</source>
        <translation>Nur Eingänge.</translation>
    </message>
</context>
<context>
    <name>Datatip</name>
    <message>
        <location filename="../src/model/nodes/slots/datatip.cpp" line="+61" />
        <source>IMG</source>
        <translation>BILD</translation>
    </message>
</context>
<context>
    <name>DemoWidget</name>
    <message>
        <location filename="../src/app/window/demowidget.cpp" line="+24" />
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Del</source>
        <translation>Entf</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
</context>
<context>
    <name>DialogCloseBox</name>
    <message>
        <location filename="../src/editor/dialogclosebox.cpp" line="+16" />
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>DialogPageButton</name>
    <message>
        <location filename="../src/editor/dialogpagebutton.cpp" line="+21" />
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
</context>
<context>
    <name>DigitalInput</name>
    <message>
        <location filename="../src/robot/digitalinput.cpp" line="+27" />
        <source>DI %1</source>
        <translation>DI %1</translation>
    </message>
</context>
<context>
    <name>DigitalOutput</name>
    <message>
        <location filename="../src/robot/digitaloutput.cpp" line="+27" />
        <source>DO %1</source>
        <translation>DO %1</translation>
    </message>
</context>
<context>
    <name>Distance</name>
    <message>
        <location filename="../src/robot/distance.cpp" line="+47" />
        <source>Distance %1</source>
        <translation>Abstand %1</translation>
    </message>
</context>
<context>
    <name>EditMenu</name>
    <message>
        <location filename="../src/app/window/menus.cpp" line="+109" />
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <location line="+9" />
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <location line="+1" />
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Shift+Ctrl+Z</source>
        <translation>Shift+Ctrl+Z</translation>
    </message>
    <message>
        <location line="+4" />
        <source>&amp;Cut</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <location line="+2" />
        <source>C&amp;opy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <location line="+1" />
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Clear selection</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
</context>
<context>
    <name>ExtrasMenu</name>
    <message>
        <location filename="../src/app/window/extrasmenu.cpp" line="+14" />
        <source>E&amp;xtras</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Shutdown Tesvaron</source>
        <translation>Tesvaron herunterfahren</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <location line="+44" />
        <source>Restart the application to let the new settings take effect.</source>
        <translation>Starten Sie die Anwendung neu, damit die neuen Einstellungen wirksam werden.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Translationfile %1 not found.</source>
        <extracomment>%1:filename</extracomment>
        <translation>Übersetzungsdatei %1 nicht gefunden.</translation>
    </message>
    <message>
        <location line="+24" />
        <source>Do you really want to shut down Tesvaron?</source>
        <translation>Wollen Sie Tesvaron wirklich herunterfahren?</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>FileIds</name>
    <message>
        <location filename="../src/model/sheet/fileids.cpp" line="+27" />
        <source>Net %1 (net number %2 in the file)</source>
        <extracomment>%1: the net's id as the file writes it, %2: its place among the file's nets, counted from 1</extracomment>
        <translation>Netz %1 (Netz Nummer %2 der Datei)</translation>
    </message>
    <message>
        <location line="+27" />
        <source>%1: its id %2 is already the id of %3.</source>
        <extracomment>%1: the net ("Net 05 (net number 4 in the file)"), %2: its id as a number, %3: the earlier net</extracomment>
        <translation>%1: seine Kennung %2 ist schon die Kennung von %3.</translation>
    </message>
    <message>
        <location line="+9" />
        <source>its id %1 is already the id of %2.</source>
        <extracomment>%1: the id as a number, %2: the earlier block ("Block 7 (Motor)")</extracomment>
        <translation>seine Kennung %1 ist schon die Kennung von %2.</translation>
    </message>
</context>
<context>
    <name>FileMenu</name>
    <message>
        <location filename="../src/app/window/menus.cpp" line="-96" />
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+2" />
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Function block program</source>
        <translation>Funktionsbausteinprogramm</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Flow control program</source>
        <translation>Ablaufsteuerung</translation>
    </message>
    <message>
        <location line="+2" />
        <source>&amp;Open</source>
        <extracomment>Öffnen</extracomment>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <location line="+3" />
        <source>&amp;Save</source>
        <extracomment>Speichern</extracomment>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Save &amp;As</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Shift+Ctrl+S</source>
        <translation>Shift+Ctrl+S</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Save All</source>
        <translation>Alles speichern</translation>
    </message>
    <message>
        <location line="+2" />
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <location line="+5" />
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <location line="+1" />
        <source>&amp;Properties</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Recent Files</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <location line="+5" />
        <source>E&amp;xit</source>
        <extracomment>Beenden</extracomment>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
</context>
<context>
    <name>FrequencyDisplay</name>
    <message>
        <location filename="../src/app/window/frequencydisplay.cpp" line="+25" />
        <source>Size of transmitted JPEG-image.</source>
        <translation>Größe des übertragenen JPEG-Bildes.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Program processing frequency in Hertz.</source>
        <translation>Verarbeitungsfrequenz des Programms in Hertz.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Image processing frequency in Hertz.</source>
        <translation>Bildverarbeitungsfrequenz in Hertz.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Serial line update frequency in Hertz.</source>
        <translation>Aktualisierungsfrequenz der seriellen Leitung in Hertz.</translation>
    </message>
</context>
<context>
    <name>GlobalVariableDialog</name>
    <message>
        <location filename="../src/blocks/globalvariabledialog.cpp" line="+24" />
        <source>Global value %1</source>
        <extracomment>Globaler Wert %1</extracomment>
        <translation>Globaler Wert %1</translation>
    </message>
</context>
<context>
    <name>HelpMenu</name>
    <message>
        <location filename="../src/app/window/helpmenu.cpp" line="+10" />
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Dynamic Help</source>
        <translation>Dynamische Hilfe</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <location line="+2" />
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Info</source>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <location filename="../src/app/window/infodialog.cpp" line="+61" />
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>IpAddressInput</name>
    <message>
        <location filename="../src/app/window/ipaddressinput.cpp" line="+71" />
        <source>IP address:</source>
        <translation>IP-Adresse:</translation>
    </message>
</context>
<context>
    <name>JoystickOptionsBase</name>
    <message>
        <location filename="../src/app/options/joystickoptionsbase.cpp" line="+31" />
        <source>Joystick</source>
        <translation>Joystick</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Scan</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location line="+1" />
        <source>New Item</source>
        <translation>Neuer Eintrag</translation>
    </message>
</context>
<context>
    <name>KAstTopLevel</name>
    <message>
        <location filename="../src/games/asteroids/kasttoplevel.cpp" line="+63" />
        <source>Press N to start playing</source>
        <translation>Drücken Sie N, um zu spielen</translation>
    </message>
    <message>
        <location line="+55" />
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <location line="+5" />
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <location line="+5" />
        <source>Ships</source>
        <translation>Schiffe</translation>
    </message>
    <message>
        <location line="+23" />
        <source>Fuel</source>
        <translation>Treibstoff</translation>
    </message>
    <message>
        <location line="+144" />
        <source>Ship Destroyed. Press L to launch.</source>
        <translation>Schiff zerstört. Drücken Sie L zum Starten.</translation>
    </message>
</context>
<context>
    <name>KAsteroidsView</name>
    <message>
        <location filename="../src/games/asteroids/kasteroidsview.cpp" line="+94" />
        <source>Error: Cannot read sprite images</source>
        <translation>Fehler: Die Sprite-Bilder können nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>KIVWidget</name>
    <message>
        <source>No image available

Check your firewall settings
in order to allow image
receiving on port 8080:UDP</source>
        <translation type="vanished">Kein Bild verfügbar

Prüfen Sie die Einstellungen
Ihrer Firewall, damit Bilder
auf Port 8080:UDP ankommen</translation>
    </message>
    <message>
        <location filename="../src/vision/widget/kivwidget.cpp" line="+228" />
        <source>No image available

Check your firewall settings
in order to allow image
receiving over TCP</source>
        <translation>Kein Bild verfügbar

Prüfen Sie die Einstellungen
Ihrer Firewall, damit Bilder
über TCP ankommen</translation>
    </message>
    <message>
        <location line="+3" />
        <source>No image available

Check your firewall settings
in order to allow image
receiving on port %1:TCP</source>
        <extracomment>%1:portnumber</extracomment>
        <translation>Kein Bild verfügbar

Prüfen Sie die Einstellungen
Ihrer Firewall, damit Bilder
auf Port %1:TCP ankommen</translation>
    </message>
</context>
<context>
    <name>Library</name>
    <message>
        <location filename="../src/app/window/blockcatalogue.cpp" line="+18" />
        <source>Logic</source>
        <extracomment>Logik</extracomment>
        <translation>Logik</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Mathematics</source>
        <extracomment>Mathematik</extracomment>
        <translation>Mathematik</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Vector analysis</source>
        <extracomment>Vectorrechnung</extracomment>
        <translation>Vektorrechnung</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Display</source>
        <extracomment>Anzeigen</extracomment>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Image processing</source>
        <translation>Bildverarbeitung</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Generators</source>
        <extracomment>Generatoren</extracomment>
        <translation>Generatoren</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Filter</source>
        <extracomment>Filter</extracomment>
        <translation>Filter</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Tesvaron Hardware</source>
        <translation>Tesvaron Hardware</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Input devices</source>
        <translation>Eingabegeräte</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Data exchange</source>
        <translation>Datenaustausch</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Sequence control</source>
        <translation>Ablaufsteuerung</translation>
    </message>
    <message>
        <location filename="../src/editor/library.cpp" line="+21" />
        <source>Function block library</source>
        <extracomment>Funktionsbaustein-Bibliothek</extracomment>
        <translation>Funktionsbaustein-Bibliothek</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Programs</source>
        <translation>Programme</translation>
    </message>
</context>
<context>
    <name>HeldFolder</name>
    <message>
        <location filename="../src/model/core/heldfolder.cpp" line="+95" />
        <source>%1 is a symbolic link that belongs to another user; it is not followed for writing.</source>
        <extracomment>%1 ist eine symbolische Verknüpfung, die einem anderen Benutzer gehört; sie wird zum Schreiben nicht verfolgt.</extracomment>
        <translation>%1 ist eine symbolische Verknüpfung, die einem anderen Benutzer gehört; sie wird zum Schreiben nicht verfolgt.</translation>
    </message>
</context>
<context>
    <name>LineDetectorDialog</name>
    <message>
        <location filename="../src/vision/blocks/linedetectordialog.cpp" line="+28" />
        <source>search height</source>
        <extracomment>Suchhöhe</extracomment>
        <translation>Suchhöhe</translation>
    </message>
    <message>
        <location line="+5" />
        <source>search start</source>
        <extracomment>Suchbeginn</extracomment>
        <translation>Suchbeginn</translation>
    </message>
    <message>
        <location line="+4" />
        <source>edge type</source>
        <extracomment>Flankentyp</extracomment>
        <translation>Flankentyp</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/app/window/mainwindow.cpp" line="+63" />
        <source>Ctrl+Space</source>
        <translation>Ctrl+Space</translation>
    </message>
    <message>
        <location line="+17" />
        <source>Toolbar</source>
        <extracomment>Werkzeuge</extracomment>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <location line="+248" />
        <source>Connecting to %1.</source>
        <extracomment>1:hostname</extracomment>
        <translation>Verbinde mit %1.</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Connected to %1.</source>
        <extracomment>%1:hostname</extracomment>
        <translation>Verbunden mit %1.</translation>
    </message>
    <message>
        <location line="+15" />
        <source>Connection to %1 closed.</source>
        <extracomment>%1:hostname</extracomment>
        <translation>Verbindung zu %1 geschlossen.</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Connection to %1 closed: %2</source>
        <extracomment>%1:hostname, %2:why the connection ended</extracomment>
        <translation>Verbindung zu %1 geschlossen: %2</translation>
    </message>
    <message>
        <location line="+28" />
        <source>Connection refused.</source>
        <translation>Verbindung abgelehnt.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Writing to socket failed.</source>
        <translation>Schreiben auf den Socket fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Reading from socket failed.</source>
        <translation>Lesen vom Socket fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Creating image server socket failed.</source>
        <translation>Anlegen des Bildserver-Sockets fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Binding image server to port %1 failed.</source>
        <extracomment>%1:portnumber</extracomment>
        <translation>Binden des Bildservers an Port %1 fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Tesvaron has not been sending anything for more than %1 milliseconds.</source>
        <translation>Tesvaron hat seit mehr als %1 Millisekunden nichts gesendet.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Tesvaron is already in use.</source>
        <translation>Tesvaron wird bereits verwendet.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>DNS lookup of %1 failed.</source>
        <translation>DNS-Auflösung von %1 fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Winsock2 initialisation failes.</source>
        <translation>Initialisierung von Winsock2 fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Communication error.</source>
        <translation>Kommunikationsfehler.</translation>
    </message>
    <message>
        <location line="+27" />
        <source>Close %1</source>
        <translation>%1 schließen</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../src/app/window/mainwindowfiles.cpp" line="+36" />
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <location line="+1" />
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <location line="+70" />
        <source>The file is not a program.</source>
        <extracomment>Die Datei ist kein Programm.</extracomment>
        <translation>Die Datei ist kein Programm.</translation>
    </message>
    <message>
        <location line="+43" />
        <source>Error loading %1</source>
        <translation>Fehler beim Laden von %1</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Error loading %1: %2</source>
        <translation>Fehler beim Laden von %1: %2</translation>
    </message>
    <message>
        <location line="+11" />
        <source>%1 (made of %2)</source>
        <extracomment>%1 ist der Ort der Kopie, %2 die Datei, von der sie gemacht wurde: %1 (Kopie von %2)</extracomment>
        <translation>%1 (Kopie von %2)</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Copies of the file&apos;s earlier contents are kept in:
%1</source>
        <extracomment>%1 sind die Kopien, eine je Zeile. Kopien früherer Inhalte der Datei sind erhalten in:</extracomment>
        <translation>Kopien früherer Inhalte der Datei sind erhalten in:
%1</translation>
    </message>
    <message>
        <source>To get the program back, copy it to a name ending in .tsn and open that.</source>
        <extracomment>Um das Programm zurückzuholen: die Kopie unter einen Namen kopieren, der auf .tsn endet, und diesen öffnen.</extracomment>
        <translation>Um das Programm zurückzuholen, kopieren Sie die Kopie unter einen Namen, der auf .tsn endet, und öffnen Sie diesen.</translation>
    </message>
    <message>
        <source>To get the program back, copy one of them to a name ending in .tsn and open that.</source>
        <extracomment>Um das Programm zurückzuholen: eine der Kopien unter einen Namen kopieren, der auf .tsn endet, und diesen öffnen.</extracomment>
        <translation>Um das Programm zurückzuholen, kopieren Sie eine der Kopien unter einen Namen, der auf .tsn endet, und öffnen Sie diesen.</translation>
    </message>
    <message>
        <location line="+40" />
        <source>file %1</source>
        <extracomment>%1:filename</extracomment>
        <translation>Datei %1</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <location line="+21" />
        <source>The file %1 already exists.

Do you want to replace the existing file?</source>
        <extracomment>%1:filename</extracomment>
        <translation>Die Datei %1 existiert bereits.

Möchten Sie die vorhandene Datei ersetzen?</translation>
    </message>
    <message>
        <location line="+3" />
        <source>File is currently in use and cannot be overwritten.</source>
        <translation>Die Datei wird gerade verwendet und kann nicht überschrieben werden.</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Can not write to %1:
%2

Do you want to choose a different filename?</source>
        <extracomment>%1:filename, %2:reason</extracomment>
        <translation>%1 kann nicht geschrieben werden:
%2

Möchten Sie einen anderen Dateinamen wählen?</translation>
    </message>
    <message>
        <location line="+97" />
        <source>Program %1 can not be closed.</source>
        <translation>Programm %1 kann nicht geschlossen werden.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>This program can not be closed since it is referenced by the following flow controls:
%1</source>
        <translation>Dieses Programm kann nicht geschlossen werden, da es von folgenden Ablaufsteuerungen verwendet wird:
%1</translation>
    </message>
    <message>
        <location line="+17" />
        <source>Close all states inherited by %1?</source>
        <extracomment>%1:statechartname</extracomment>
        <translation>Alle von %1 verwendeten Programme schließen?</translation>
    </message>
</context>
<context>
    <name>Motor</name>
    <message>
        <location filename="../src/robot/motor.cpp" line="+56" />
        <source>Motor %1</source>
        <translation>Motor %1</translation>
    </message>
</context>
<context>
    <name>MotorDialog</name>
    <message>
        <location filename="../src/robot/motordialog.cpp" line="+25" />
        <source>kp=</source>
        <translation>kp=</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ki=</source>
        <translation>ki=</translation>
    </message>
    <message>
        <location line="+1" />
        <source>kd=</source>
        <translation>kd=</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Reset on start</source>
        <extracomment>Bei Start auf Null setzen</extracomment>
        <translation>Bei Start auf Null setzen</translation>
    </message>
</context>
<context>
    <name>NStarDialog</name>
    <message>
        <location filename="../src/robot/nstardialog.cpp" line="+24" />
        <source>spot0</source>
        <extracomment>Punkt 0</extracomment>
        <translation>Punkt 0</translation>
    </message>
    <message>
        <location line="+2" />
        <source>spot1</source>
        <extracomment>Punkt 1</extracomment>
        <translation>Punkt 1</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Set room:</source>
        <extracomment>Raum setzen:</extracomment>
        <translation>Raum setzen:</translation>
    </message>
    <message>
        <location line="+11" />
        <source>Current room:</source>
        <extracomment>Aktueller Raum:</extracomment>
        <translation>Aktueller Raum:</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Timestamp:</source>
        <extracomment>Zeitstempel:</extracomment>
        <translation>Zeitstempel:</translation>
    </message>
    <message>
        <location line="+2" />
        <source>No. spots:</source>
        <extracomment>Anz. Punkte:</extracomment>
        <translation>Anz. Punkte:</translation>
    </message>
    <message>
        <location line="+8" />
        <source>Set origin</source>
        <extracomment>Ursprung setzen</extracomment>
        <translation>Ursprung setzen</translation>
    </message>
</context>
<context>
    <name>NetDock</name>
    <message>
        <location filename="../src/model/nodes/netdock.cpp" line="+11" />
        <source>Connection denied: </source>
        <translation>Verbindung abgelehnt: </translation>
    </message>
</context>
<context>
    <name>NetDrawing</name>
    <message>
        <location filename="../src/editor/netdrawing.cpp" line="+18" />
        <source>A block is wired to itself only through a corner.</source>
        <translation>Ein Baustein wird nur über einen Eckpunkt mit sich selbst verbunden.</translation>
    </message>
</context>
<context>
    <name>NetLine</name>
    <message>
        <location filename="../src/model/nodes/netline.cpp" line="+150" />
        <source>Loop.</source>
        <translation>Schleife.</translation>
    </message>
    <message>
        <location line="+3" />
        <location line="+4" />
        <source>Double connection.</source>
        <translation>Doppelte Verbindung.</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Only one output per net.</source>
        <translation>Nur ein Ausgang pro Netz.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Nets can be connected.</source>
        <translation>Netze können verbunden werden.</translation>
    </message>
</context>
<context>
    <name>NetPoint</name>
    <message>
        <location filename="../src/model/nodes/netpoint.cpp" line="+83" />
        <source>Loop.</source>
        <translation>Schleife.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Incompatible datatypes.</source>
        <translation>Inkompatible Datentypen.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Only one output per net.</source>
        <translation>Nur ein Ausgang pro Netz.</translation>
    </message>
    <message>
        <location line="+9" />
        <source>The new net connects to slots already connected to this netpoint.</source>
        <translation>Das neue Netz verbindet Anschlüsse, die schon mit diesem Netzpunkt verbunden sind.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Netpoint and net can be connected.</source>
        <translation>Netzpunkt und Netz können verbunden werden.</translation>
    </message>
</context>
<context>
    <name>NetworkingOptions</name>
    <message>
        <location filename="../src/app/options/networkingoptions.cpp" line="+14" />
        <source>Networking</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <location line="+5" />
        <source>Image server port</source>
        <translation>Port des Bildservers</translation>
    </message>
    <message>
        <location line="+7" />
        <source>any free port</source>
        <translation>beliebiger freier Port</translation>
    </message>
</context>
<context>
    <name>NodeElement</name>
    <message>
        <location filename="../src/model/nodes/node/nodeelement.cpp" line="+51" />
        <source>one of its parameters has no name.</source>
        <translation>einer seiner Parameter hat keinen Namen.</translation>
    </message>
    <message>
        <location line="+40" />
        <source>it has no name.</source>
        <translation>er hat keinen Namen.</translation>
    </message>
    <message>
        <location line="+6" />
        <source>it has no position.</source>
        <translation>er hat keine Position.</translation>
    </message>
    <message>
        <location line="+8" />
        <source>its position %1 is "%2", not a whole number above 0.</source>
        <extracomment>%1: x or y, %2: the text the file holds</extracomment>
        <translation>seine Position %1 ist „%2“, keine ganze Zahl über 0.</translation>
    </message>
    <message>
        <location line="+16" />
        <source>A block without an id</source>
        <translation>Ein Baustein ohne Kennung</translation>
    </message>
    <message>
        <location line="+3" />
        <source>The block %1 without an id</source>
        <extracomment>%1: a block's name</extracomment>
        <translation>Der Baustein %1 ohne Kennung</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Block %1</source>
        <extracomment>%1: a block's id</extracomment>
        <translation>Baustein %1</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Block %1 (%2)</source>
        <extracomment>%1: a block's id, %2: its name</extracomment>
        <translation>Baustein %1 (%2)</translation>
    </message>
    <message>
        <location line="+12" />
        <source>%1: %2</source>
        <extracomment>%1: the block ("Block 7 (Motor)"), %2: what is wrong with it</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>OPCAnalogInput</name>
    <message>
        <location filename="../src/opc/opcanaloginput.cpp" line="+10" />
        <source>AI Port: %1</source>
        <translation>AI Port: %1</translation>
    </message>
</context>
<context>
    <name>OPCAnalogOutput</name>
    <message>
        <location filename="../src/opc/opcanalogoutput.cpp" line="+10" />
        <source>AO Port: %1</source>
        <translation>AO Port: %1</translation>
    </message>
</context>
<context>
    <name>OPCDialog</name>
    <message>
        <location filename="../src/app/options/opcdialog.cpp" line="+26" />
        <source>OPC Client</source>
        <translation>OPC-Client</translation>
    </message>
    <message>
        <location line="+28" />
        <source>Kalvo NuOPC OrvanPLC</source>
        <translation>Kalvo NuOPC OrvanPLC</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Kalvo NuOPC Molvex</source>
        <translation>Kalvo NuOPC Molvex</translation>
    </message>
    <message>
        <location line="+5" />
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+11" />
        <source>Port identifier</source>
        <translation>Port-Kennung</translation>
    </message>
    <message>
        <location line="+12" />
        <source>Select OPC server:</source>
        <translation>OPC-Server wählen:</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Scan</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location line="+4" />
        <location line="+56" />
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <location line="+66" />
        <location line="+5" />
        <source>OPC Client Configuration</source>
        <translation>OPC-Client-Konfiguration</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <location line="+2" />
        <source>config %1</source>
        <translation>Konfiguration %1</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Error saving configuration to %1:
%2</source>
        <extracomment>%1:filename, %2:reason</extracomment>
        <translation>Fehler beim Speichern der Konfiguration in %1:
%2</translation>
    </message>
    <message>
        <location line="+11" />
        <source>Error loading %1</source>
        <translation>Fehler beim Laden von %1</translation>
    </message>
</context>
<context>
    <name>OPCDigitalInput</name>
    <message>
        <location filename="../src/opc/opcdigitalinput.cpp" line="+10" />
        <source>DI Port: %1</source>
        <translation>DI Port: %1</translation>
    </message>
</context>
<context>
    <name>OPCDigitalOutput</name>
    <message>
        <location filename="../src/opc/opcdigitaloutput.cpp" line="+10" />
        <source>DO Port: %1</source>
        <translation>DO Port: %1</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <location filename="../src/app/options/options.cpp" line="+39" />
        <location line="+6" />
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Joysticks</source>
        <translation>Joysticks</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Workspace</source>
        <translation>Arbeitsfläche</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Stepmode</source>
        <translation>Schrittmodus</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Security</source>
        <translation>Sicherheit</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Networking</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <location line="+2" />
        <source>OPC Client</source>
        <translation>OPC-Client</translation>
    </message>
    <message>
        <location line="+29" />
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>OptionsContent</name>
    <message>
        <location filename="../src/app/options/optionscontent.cpp" line="+18" />
        <source>Select an option from the left.</source>
        <translation>Wählen Sie links eine Option aus.</translation>
    </message>
</context>
<context>
    <name>PathDriverDialog</name>
    <message>
        <location filename="../src/navigation/pathdriverdialog.cpp" line="+31" />
        <source>vmax:</source>
        <translation>vmax:</translation>
    </message>
    <message>
        <location line="+2" />
        <source>omegamax:</source>
        <translation>omegamax:</translation>
    </message>
    <message>
        <location line="+2" />
        <source>kp:</source>
        <translation>kp:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ki:</source>
        <translation>ki:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>kp omega:</source>
        <translation>kp omega:</translation>
    </message>
    <message>
        <location line="+2" />
        <source>ki omega:</source>
        <translation>ki omega:</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Integral action limitation distance:</source>
        <extracomment>Begrenzung des I-Anteils (Abstand):</extracomment>
        <translation>Begrenzung des I-Anteils (Abstand):</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Integral action limitation angle:</source>
        <extracomment>Begrenzung des I-Anteils (Winkel):</extracomment>
        <translation>Begrenzung des I-Anteils (Winkel):</translation>
    </message>
    <message>
        <location line="+3" />
        <source>max acceleration:</source>
        <extracomment>max. Beschleunigung:</extracomment>
        <translation>max. Beschleunigung:</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <location filename="../src/model/sheet/projectfile.cpp" line="+53" />
        <source>Elements are nested deeper than %L1 levels.</source>
        <extracomment>Elemente sind tiefer als %L1 Ebenen verschachtelt.</extracomment>
        <translation>Elemente sind tiefer als %L1 Ebenen verschachtelt.</translation>
    </message>
    <message>
        <location line="+4" />
        <source>The file is not well-formed XML.</source>
        <extracomment>Die Datei ist kein wohlgeformtes XML.</extracomment>
        <translation>Die Datei ist kein wohlgeformtes XML.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Line %1: %2</source>
        <extracomment>%1: line number, %2: the XML parser's message (English)</extracomment>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <location line="+38" />
        <source>The file is larger than 32 MiB.</source>
        <extracomment>Die Datei ist größer als 32 MiB.</extracomment>
        <translation>Die Datei ist größer als 32 MiB.</translation>
    </message>
    <message>
        <location line="+48" />
        <source>The program has more than %L1 blocks.</source>
        <extracomment>Das Programm hat mehr als %L1 Blöcke.</extracomment>
        <translation>Das Programm hat mehr als %L1 Blöcke.</translation>
    </message>
    <message>
        <location line="+3" />
        <source>The program has more than %L1 nets.</source>
        <extracomment>Das Programm hat mehr als %L1 Netze.</extracomment>
        <translation>Das Programm hat mehr als %L1 Netze.</translation>
    </message>
    <message>
        <location line="+6" />
        <source>The file has more than %L1 elements.</source>
        <extracomment>Die Datei hat mehr als %L1 Elemente.</extracomment>
        <translation>Die Datei hat mehr als %L1 Elemente.</translation>
    </message>
    <message>
        <location line="+3" />
        <source>A name is longer than %L1 characters.</source>
        <extracomment>Ein Name ist länger als %L1 Zeichen.</extracomment>
        <translation>Ein Name ist länger als %L1 Zeichen.</translation>
    </message>
</context>
<context>
    <name>PropertiesDialog</name>
    <message>
        <location filename="../src/app/window/propertiesdialog.cpp" line="+20" />
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/app/window/questiondialog.cpp" line="+38" />
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <location line="+2" />
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/blocks/transferfunction/transferfunctiondialogdraw.cpp" line="+162" />
        <location filename="../src/blocks/vectorconstdialog.cpp" line="+57" />
        <location filename="../src/editor/settingswidget.cpp" line="+34" />
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../src/blocks/abs.cpp" line="+20" />
        <location line="+1" />
        <source>Abs</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/blocks/exit.cpp" line="+22" />
        <location filename="../src/blocks/value2vector.cpp" line="+26" />
        <location filename="../src/blocks/vector2value.cpp" line="+26" />
        <location filename="../src/robot/nstar.cpp" line="+57" />
        <source>x</source>
        <extracomment>Vector x component</extracomment>
        <translation>x</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/blocks/value2vector.cpp" line="+4" />
        <location filename="../src/blocks/vector2value.cpp" line="+4" />
        <location filename="../src/robot/nstar.cpp" line="+1" />
        <source>y</source>
        <extracomment>Vector y component</extracomment>
        <translation>y</translation>
    </message>
    <message>
        <location filename="../src/blocks/basicmath.cpp" line="+23" />
        <location filename="../src/blocks/basicmath2.cpp" line="+20" />
        <source>Math</source>
        <translation>Mathematik</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Division</source>
        <translation>Division</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Modulo</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <location filename="../src/blocks/basicmath2.cpp" line="+1" />
        <location filename="../src/blocks/vectormath.cpp" line="+22" />
        <source>Addition</source>
        <translation>Addition</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/blocks/vectormath.cpp" line="+2" />
        <source>Subtraction</source>
        <extracomment>Subtraktion</extracomment>
        <translation>Subtraktion</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Multiplication</source>
        <translation>Multiplikation</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <location filename="../src/blocks/blocktype.cpp" line="+66" />
        <source>I%1</source>
        <extracomment>Input channel</extracomment>
        <translation>I%1</translation>
    </message>
    <message>
        <location line="+6" />
        <location filename="../src/vision/blocks/camera.cpp" line="+59" />
        <source>O%1</source>
        <extracomment>Output channel
----------
Output slot</extracomment>
        <translation>O%1</translation>
    </message>
    <message>
        <location filename="../src/blocks/compare.cpp" line="+21" />
        <source>Compare</source>
        <extracomment>Vergleich</extracomment>
        <translation>Vergleich</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Greater</source>
        <extracomment>Größer</extracomment>
        <translation>Größer</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Less</source>
        <extracomment>Kleiner</extracomment>
        <translation>Kleiner</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Greater equal</source>
        <extracomment>Größer gleich</extracomment>
        <translation>Größer gleich</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Less equal</source>
        <extracomment>Kleiner gleich</extracomment>
        <translation>Kleiner gleich</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Equal</source>
        <extracomment>Gleich</extracomment>
        <translation>Gleich</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Not equal</source>
        <extracomment>Ungleich</extracomment>
        <translation>Ungleich</translation>
    </message>
    <message>
        <location filename="../src/blocks/const.cpp" line="+30" />
        <location line="+1" />
        <source>Constant</source>
        <extracomment>Konstante</extracomment>
        <translation>Konstante</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/blocks/counter.cpp" line="+48" />
        <location filename="../src/blocks/siggen.cpp" line="+33" />
        <source>Output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <location filename="../src/blocks/exit.cpp" line="-6" />
        <source>Exit %1</source>
        <extracomment>Ausgang %1</extracomment>
        <translation>Ende %1</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Exit</source>
        <extracomment>Ausgang</extracomment>
        <translation>Ende</translation>
    </message>
    <message>
        <location filename="../src/robot/bumper.cpp" line="+15" />
        <location line="+1" />
        <location line="+1" />
        <source>Bumper</source>
        <translation>Stoßleiste</translation>
    </message>
    <message>
        <location filename="../src/robot/distance.cpp" line="-23" />
        <location line="+1" />
        <source>Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Value [V]</source>
        <translation>Wert [V]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Heading [deg]</source>
        <translation>Richtung [Grad]</translation>
    </message>
    <message>
        <location filename="../src/robot/encoderinput.cpp" line="+18" />
        <source>EncoderInput</source>
        <translation>Encodereingang</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Encoder input</source>
        <translation>Encodereingang</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/robot/motor.cpp" line="-22" />
        <source>reset position</source>
        <translation>Position zurücksetzen</translation>
    </message>
    <message>
        <location line="+1" />
        <source>velocity [ticks/s]</source>
        <translation>Geschwindigkeit [Ticks/s]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>position [ticks]</source>
        <translation>Position [Ticks]</translation>
    </message>
    <message>
        <location filename="../src/robot/gripper.cpp" line="+19" />
        <location line="+1" />
        <source>Gripper</source>
        <translation>Greifer</translation>
    </message>
    <message>
        <location line="+1" />
        <source>close</source>
        <translation>schließen</translation>
    </message>
    <message>
        <location line="+1" />
        <source>enable</source>
        <translation>freigeben</translation>
    </message>
    <message>
        <location line="+1" />
        <source>opened</source>
        <translation>geöffnet</translation>
    </message>
    <message>
        <location line="+1" />
        <source>closed</source>
        <translation>geschlossen</translation>
    </message>
    <message>
        <location filename="../src/robot/mastercontroller.cpp" line="+17" />
        <location line="+1" />
        <source>Power Management</source>
        <translation>Energieverwaltung</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Power consumption in A</source>
        <translation>Stromaufnahme in A</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Battery in Volt</source>
        <translation>Batterie in Volt</translation>
    </message>
    <message>
        <location filename="../src/robot/motor.cpp" line="-4" />
        <location line="+1" />
        <source>Motor</source>
        <translation>Motor</translation>
    </message>
    <message>
        <location line="+1" />
        <source>set velocity [rpm]</source>
        <translation>Sollgeschwindigkeit [U/min]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Brake</source>
        <translation>Bremse</translation>
    </message>
    <message>
        <location line="+1" />
        <source>actual velocity [rpm]</source>
        <translation>Istgeschwindigkeit [U/min]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>actual position</source>
        <translation>Istposition</translation>
    </message>
    <message>
        <location line="+1" />
        <source>motor current [A]</source>
        <translation>Motorstrom [A]</translation>
    </message>
    <message>
        <location filename="../src/robot/odometry.cpp" line="+22" />
        <location line="+1" />
        <source>Odometry</source>
        <translation>Odometrie</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+4" />
        <source>x [mm]</source>
        <translation>x [mm]</translation>
    </message>
    <message>
        <location line="-3" />
        <location line="+4" />
        <source>y [mm]</source>
        <translation>y [mm]</translation>
    </message>
    <message>
        <location line="-3" />
        <location line="+4" />
        <source>phi [deg]</source>
        <translation>phi [Grad]</translation>
    </message>
    <message>
        <location line="-3" />
        <source>set</source>
        <translation>setzen</translation>
    </message>
    <message>
        <location filename="../src/robot/omnidrive.cpp" line="+33" />
        <location line="+1" />
        <source>Omnidrive</source>
        <extracomment>Omniantrieb</extracomment>
        <translation>Omniantrieb</translation>
    </message>
    <message>
        <location line="+1" />
        <source>vx set [mm/s]</source>
        <translation>vx soll [mm/s]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>vy set [mm/s]</source>
        <translation>vy soll [mm/s]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>omega set [deg/s]</source>
        <translation>omega soll [Grad/s]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>v1 set [rpm]</source>
        <translation>v1 soll [U/min]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>v2 set [rpm]</source>
        <translation>v2 soll [U/min]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>v3 set [rpm]</source>
        <translation>v3 soll [U/min]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>v1 [rpm]</source>
        <translation>v1 [U/min]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>v2 [rpm]</source>
        <translation>v2 [U/min]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>v3 [rpm]</source>
        <translation>v3 [U/min]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>vx [mm/s]</source>
        <translation>vx [mm/s]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>vy [mm/s]</source>
        <translation>vy [mm/s]</translation>
    </message>
    <message>
        <location line="+1" />
        <source>omega [deg/s]</source>
        <translation>omega [Grad/s]</translation>
    </message>
    <message>
        <location filename="../src/robot/poweroutput.cpp" line="+18" />
        <source>PowerOutput</source>
        <translation>Leistungsausgang</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Power output</source>
        <translation>Leistungsausgang</translation>
    </message>
    <message>
        <location line="+1" />
        <source>set point</source>
        <translation>Sollwert</translation>
    </message>
    <message>
        <location line="+1" />
        <source>current [A]</source>
        <translation>Strom [A]</translation>
    </message>
    <message>
        <location filename="../src/blocks/counter.cpp" line="-7" />
        <source>Counter</source>
        <extracomment>Zähler</extracomment>
        <translation>Zähler</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Counter up</source>
        <extracomment>Zähler Auf</extracomment>
        <translation>Zähler Auf</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Counter down</source>
        <extracomment>Zähler Ab</extracomment>
        <translation>Zähler Ab</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Reset</source>
        <translation>Rücksetzen</translation>
    </message>
    <message>
        <location filename="../src/blocks/logicinv.cpp" line="+18" />
        <location line="+1" />
        <source>NOT</source>
        <translation>NICHT</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/blocks/vectorscalar.cpp" line="+20" />
        <location filename="../src/editor/scalewidget.cpp" line="+32" />
        <source>a</source>
        <extracomment>Parameters a</extracomment>
        <translation>a</translation>
    </message>
    <message>
        <location line="+1" />
        <source>not a</source>
        <translation>nicht a</translation>
    </message>
    <message>
        <location filename="../src/blocks/logo2to1_0.cpp" line="+19" />
        <source>Logo2to1_0</source>
        <translation>Logo2to1_0</translation>
    </message>
    <message>
        <location line="+1" />
        <source>XOR</source>
        <translation>XOR</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/blocks/logo4to1_0.cpp" line="+23" />
        <location filename="../src/blocks/logo4to1_1.cpp" line="+35" />
        <location filename="../src/blocks/valuereader.cpp" line="+19" />
        <location filename="../src/blocks/valuewriter.cpp" line="+19" />
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/blocks/logo4to1_0.cpp" line="+1" />
        <location filename="../src/blocks/logo4to1_1.cpp" line="+1" />
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/blocks/logo3to1.cpp" line="+25" />
        <location filename="../src/blocks/logo4to1_0.cpp" line="+3" />
        <location filename="../src/blocks/logo4to1_1.cpp" line="+3" />
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <location filename="../src/blocks/logo3to1.cpp" line="-5" />
        <source>Logo3to1</source>
        <translation>Logo3to1</translation>
    </message>
    <message>
        <location line="+1" />
        <source>RS</source>
        <translation>RS</translation>
    </message>
    <message>
        <location line="+1" />
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <location line="+1" />
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <location filename="../src/blocks/logo4to1_0.cpp" line="-7" />
        <source>Logo4to1_0</source>
        <translation>Logo4to1_0</translation>
    </message>
    <message>
        <location line="+1" />
        <source>OR</source>
        <translation>ODER</translation>
    </message>
    <message>
        <location line="+1" />
        <source>NOR</source>
        <translation>NOR</translation>
    </message>
    <message>
        <location line="+3" />
        <location filename="../src/blocks/logo4to1_1.cpp" line="-2" />
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/blocks/logo4to1_1.cpp" line="+1" />
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <location filename="../src/blocks/logo4to1_1.cpp" line="-8" />
        <source>Logo4to1_1</source>
        <translation>Logo4to1_1</translation>
    </message>
    <message>
        <location line="+1" />
        <source>AND</source>
        <translation>UND</translation>
    </message>
    <message>
        <location line="+1" />
        <source>AND FL</source>
        <translation>UND FL</translation>
    </message>
    <message>
        <location line="+1" />
        <source>NAND</source>
        <translation>NAND</translation>
    </message>
    <message>
        <location line="+1" />
        <source>NAND FL</source>
        <translation>NAND FL</translation>
    </message>
    <message>
        <location filename="../src/blocks/smooth.cpp" line="+26" />
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Smooth</source>
        <extracomment>Glättung</extracomment>
        <translation>Glättung</translation>
    </message>
    <message>
        <location filename="../src/blocks/time.cpp" line="+16" />
        <location line="+1" />
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <location line="+1" />
        <source>reset</source>
        <translation>rücksetzen</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ms from reset</source>
        <translation>ms seit Rücksetzen</translation>
    </message>
    <message>
        <location filename="../src/blocks/transferfunction/transferfunction.cpp" line="+86" />
        <source>Transfer</source>
        <translation>Übertragung</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Transferfunction</source>
        <extracomment>Transferfunktion</extracomment>
        <translation>Transferfunktion</translation>
    </message>
    <message>
        <location filename="../src/blocks/value2vector.cpp" line="-10" />
        <location filename="../src/blocks/vector2value.cpp" line="-11" />
        <location line="+5" />
        <location filename="../src/blocks/vectorconst.cpp" line="+29" />
        <location filename="../src/blocks/vectormath.cpp" line="-3" />
        <location filename="../src/blocks/vectorscalar.cpp" line="-2" />
        <location filename="../src/blocks/vectorscalarvector.cpp" line="+18" />
        <location filename="../src/blocks/vectorview.cpp" line="+35" />
        <source>Vector</source>
        <extracomment>Vector
----------
Vektor</extracomment>
        <translation>Vektor</translation>
    </message>
    <message>
        <location line="+2" />
        <source>cartesian to vector</source>
        <extracomment>kartesisch nach Vector</extracomment>
        <translation>kartesisch nach Vektor</translation>
    </message>
    <message>
        <location line="+2" />
        <source>polar to vector</source>
        <extracomment>polar nach Vector</extracomment>
        <translation>polar nach Vektor</translation>
    </message>
    <message>
        <location line="+4" />
        <location filename="../src/blocks/vector2value.cpp" line="+4" />
        <source>Length</source>
        <extracomment>Länge</extracomment>
        <translation>Länge</translation>
    </message>
    <message>
        <location line="+4" />
        <location filename="../src/blocks/vector2value.cpp" line="+4" />
        <source>Direction/deg</source>
        <extracomment>Winkel/Grad</extracomment>
        <translation>Winkel/Grad</translation>
    </message>
    <message>
        <location filename="../src/blocks/valuedemultiplexer.cpp" line="+25" />
        <location filename="../src/blocks/valuemultiplexer.cpp" line="+25" />
        <source>Logic</source>
        <translation>Logik</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Value-Demultiplexer</source>
        <translation>Wert-Demultiplexer</translation>
    </message>
    <message>
        <location line="+2" />
        <location filename="../src/blocks/valuemultiplexer.cpp" line="+4" />
        <source>Select</source>
        <extracomment>Input channel</extracomment>
        <translation>Auswahl</translation>
    </message>
    <message>
        <location filename="../src/blocks/valuemultiplexer.cpp" line="-3" />
        <source>Value-Multiplexer</source>
        <translation>Wert-Multiplexer</translation>
    </message>
    <message>
        <location filename="../src/blocks/vector2value.cpp" line="-11" />
        <source>Vector to cartesian</source>
        <extracomment>Vector nach kartesisch</extracomment>
        <translation>Vektor nach kartesisch</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Vector to polar</source>
        <extracomment>Vector nach polar</extracomment>
        <translation>Vektor nach polar</translation>
    </message>
    <message>
        <location filename="../src/blocks/vectorconst.cpp" line="+2" />
        <source>Vectorconstant</source>
        <extracomment>Vectorkonstante</extracomment>
        <translation>Vektorkonstante</translation>
    </message>
    <message>
        <location filename="../src/blocks/vectorscalar.cpp" line="+1" />
        <source>Vector*Vector</source>
        <translation>Vektor*Vektor</translation>
    </message>
    <message>
        <location line="+2" />
        <location filename="../src/editor/scalewidget.cpp" line="+2" />
        <source>b</source>
        <extracomment>Parameters b</extracomment>
        <translation>b</translation>
    </message>
    <message>
        <location line="+1" />
        <source>a*b</source>
        <translation>a*b</translation>
    </message>
    <message>
        <location filename="../src/blocks/vectorscalarvector.cpp" line="+2" />
        <source>Scalar*Vector</source>
        <extracomment>Skalar*Vektor</extracomment>
        <translation>Skalar*Vektor</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Set length</source>
        <extracomment>Länge setzen</extracomment>
        <translation>Länge setzen</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Rotate</source>
        <extracomment>Rotieren</extracomment>
        <translation>Rotieren</translation>
    </message>
    <message>
        <location filename="../src/editor/stateview.cpp" line="+514" />
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location filename="../src/robot/adc.cpp" line="-10" />
        <source>ADC</source>
        <translation>ADC</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Analog input</source>
        <translation>Analoger Eingang</translation>
    </message>
    <message>
        <location line="+1" />
        <source>value [V]</source>
        <translation>Wert [V]</translation>
    </message>
    <message>
        <location filename="../src/robot/controlpanel.cpp" line="+57" />
        <location line="+1" />
        <source>ControlPanel</source>
        <translation>Steuerpult</translation>
    </message>
    <message>
        <location filename="../src/navigation/pathdriver.cpp" line="+63" />
        <location line="+1" />
        <source>PathDriver</source>
        <translation>Bahnfahrer</translation>
    </message>
    <message>
        <location line="+7" />
        <location filename="../src/robot/controlpanel.cpp" line="+1" />
        <source>vx</source>
        <translation>vx</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/robot/controlpanel.cpp" line="+1" />
        <source>vy</source>
        <translation>vy</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/robot/controlpanel.cpp" line="+1" />
        <source>omega</source>
        <translation>omega</translation>
    </message>
    <message>
        <location filename="../src/robot/digitalinput.cpp" line="-10" />
        <source>DigitalInput</source>
        <translation>Digitaleingang</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Digital input</source>
        <translation>Digitaler Eingang</translation>
    </message>
    <message>
        <location line="+1" />
        <source>input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <location filename="../src/robot/digitaloutput.cpp" line="-10" />
        <source>DigitalOutput</source>
        <translation>Digitalausgang</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Digital output</source>
        <translation>Digitaler Ausgang</translation>
    </message>
    <message>
        <location line="+1" />
        <source>output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <location filename="../src/robot/joystick.cpp" line="+33" />
        <location line="+1" />
        <source>Joystick</source>
        <translation>Joystick</translation>
    </message>
    <message>
        <location line="+1" />
        <source>fx</source>
        <translation>fx</translation>
    </message>
    <message>
        <location line="+1" />
        <source>fy</source>
        <translation>fy</translation>
    </message>
    <message>
        <location line="+1" />
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <location line="+1" />
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <location line="+1" />
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <location line="+1" />
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <location line="+1" />
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <location filename="../src/robot/nstar.cpp" line="-3" />
        <source>NorthStar</source>
        <translation>NorthStar</translation>
    </message>
    <message>
        <location line="+1" />
        <source>NStar</source>
        <translation>NStar</translation>
    </message>
    <message>
        <location line="+3" />
        <source>phi</source>
        <translation>phi</translation>
    </message>
    <message>
        <location line="+1" />
        <source>spots</source>
        <translation>Spots</translation>
    </message>
    <message>
        <location filename="../src/robot/relay.cpp" line="+17" />
        <location line="+1" />
        <location line="+1" />
        <source>Relay</source>
        <translation>Relais</translation>
    </message>
    <message>
        <location filename="../src/editor/constview.cpp" line="+74" />
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../src/blocks/slider.cpp" line="+28" />
        <location line="+1" />
        <source>Slider</source>
        <translation>Schieberegler</translation>
    </message>
    <message>
        <location line="+2" />
        <location filename="../src/editor/constview.cpp" line="+0" />
        <location filename="../src/opc/opcanaloginput.cpp" line="+9" />
        <location filename="../src/opc/opcanalogoutput.cpp" line="+9" />
        <source>Value</source>
        <extracomment>Wert</extracomment>
        <translation>Wert</translation>
    </message>
    <message>
        <location filename="../src/editor/scalewidget.cpp" line="-6" />
        <source>Slot</source>
        <extracomment>Anschluss</extracomment>
        <translation>Anschluss</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Function</source>
        <extracomment>Funktion</extracomment>
        <translation>Funktion</translation>
    </message>
    <message>
        <location line="+6" />
        <source>c</source>
        <extracomment>Parameters c</extracomment>
        <translation>c</translation>
    </message>
    <message>
        <location line="+2" />
        <source>d</source>
        <extracomment>Parameters d</extracomment>
        <translation>d</translation>
    </message>
    <message>
        <location filename="../src/blocks/transferfunction/transferfunctiondialog.cpp" line="+81" />
        <location line="+23" />
        <location filename="../src/blocks/vectorconstdialog.cpp" line="-1" />
        <location filename="../src/editor/settingswidget.cpp" line="-1" />
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <location filename="../src/vision/blocks/camera.cpp" line="-5" />
        <location line="+3" />
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <location filename="../src/vision/blocks/linedetector.cpp" line="+56" />
        <source>LineDetector</source>
        <translation>LineDetector</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Line detector</source>
        <extracomment>Liniendetektor</extracomment>
        <translation>Liniendetektor</translation>
    </message>
    <message>
        <location line="+2" />
        <source>image</source>
        <extracomment>Bild</extracomment>
        <translation>Bild</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Threshold</source>
        <extracomment>Schwelle</extracomment>
        <translation>Schwelle</translation>
    </message>
    <message>
        <location line="+2" />
        <source>EdgeType</source>
        <extracomment>Flankentyp</extracomment>
        <translation>Flankentyp</translation>
    </message>
    <message>
        <location line="+1" />
        <source>LineX</source>
        <translation>LineX</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Line found</source>
        <extracomment>Linie gefunden</extracomment>
        <translation>Linie gefunden</translation>
    </message>
    <message>
        <location filename="../src/vision/blocks/segextractor.cpp" line="+37" />
        <source>SegExtractor</source>
        <translation>SegExtractor</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Segment extractor</source>
        <extracomment>Segmentextraktor</extracomment>
        <translation>Segmentextraktor</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/vision/blocks/segmenter.cpp" line="+75" />
        <source>Segmented image</source>
        <extracomment>Segmentiertes Bild</extracomment>
        <translation>Segmentiertes Bild</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Selected segment</source>
        <extracomment>Gewähltes Segment</extracomment>
        <translation>Gewähltes Segment</translation>
    </message>
    <message>
        <location line="+1" />
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <location line="+2" />
        <source>area</source>
        <extracomment>Fläche</extracomment>
        <translation>Fläche</translation>
    </message>
    <message>
        <location line="+2" />
        <source>segment found</source>
        <extracomment>Segment gefunden</extracomment>
        <translation>Segment gefunden</translation>
    </message>
    <message>
        <location filename="../src/vision/blocks/segmenter.cpp" line="-7" />
        <location line="+3" />
        <source>Segmenter</source>
        <extracomment>Segmentierer</extracomment>
        <translation>Segmentierer</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Image</source>
        <extracomment>Bild</extracomment>
        <translation>Bild</translation>
    </message>
    <message>
        <location filename="../src/blocks/globalvariable_in.cpp" line="+16" />
        <location line="+1" />
        <source>Global In</source>
        <translation>Global In</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/blocks/globalvariable_out.cpp" line="+18" />
        <source>value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <location filename="../src/blocks/globalvariable_out.cpp" line="-2" />
        <location line="+1" />
        <source>Global Out</source>
        <translation>Global Out</translation>
    </message>
    <message>
        <location filename="../src/blocks/scope/scope.cpp" line="+49" />
        <location line="+2" />
        <source>Scope</source>
        <extracomment>Oszilloskop</extracomment>
        <translation>Oszilloskop</translation>
    </message>
    <message>
        <location filename="../src/blocks/siggen.cpp" line="-7" />
        <source>Generator</source>
        <translation>Generator</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Square puls generator</source>
        <extracomment>Rechteckgenerator</extracomment>
        <translation>Rechteckgenerator</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Triangle puls generator</source>
        <extracomment>Sägezahngenerator</extracomment>
        <translation>Sägezahngenerator</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Sine generator</source>
        <extracomment>Sinusgenerator</extracomment>
        <translation>Sinusgenerator</translation>
    </message>
    <message>
        <location filename="../src/blocks/transferfunction/transferfunctiondialogdraw.cpp" line="-5" />
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location filename="../src/blocks/valuefileblock.cpp" line="+66" />
        <source>No file name is given</source>
        <extracomment>Kein Dateiname angegeben</extracomment>
        <translation>Kein Dateiname angegeben</translation>
    </message>
    <message>
        <location filename="../src/blocks/valuereader.cpp" line="-2" />
        <location line="+1" />
        <source>Value reader</source>
        <translation>Wertleser</translation>
    </message>
    <message>
        <location line="+28" />
        <source>The value reader cannot read "%1": %2
Its outputs stay 0.</source>
        <extracomment>Der Wertleser kann "%1" nicht lesen: %2
Seine Ausgänge bleiben 0.</extracomment>
        <translation>Der Wertleser kann "%1" nicht lesen: %2
Seine Ausgänge bleiben 0.</translation>
    </message>
    <message>
        <location line="+6" />
        <source>The value reader cannot read "%1": %2
Its outputs are 0 until it can read the file again.</source>
        <extracomment>Der Wertleser kann "%1" nicht lesen: %2
Seine Ausgänge bleiben 0, bis er die Datei wieder lesen kann.</extracomment>
        <translation>Der Wertleser kann "%1" nicht lesen: %2
Seine Ausgänge bleiben 0, bis er die Datei wieder lesen kann.</translation>
    </message>
    <message>
        <location filename="../src/blocks/valuewriter.cpp" line="-2" />
        <location line="+1" />
        <source>Value writer</source>
        <translation>Wertschreiber</translation>
    </message>
    <message>
        <location line="+36" />
        <source>The file system of "%1" kept the old contents the value writer was to drop: they follow the new lines.
The recording goes on; delete the file before recording into it again.</source>
        <extracomment>Das Dateisystem von "%1" hat den alten Inhalt behalten, den der Wertschreiber verwerfen sollte: Er folgt auf die neuen Zeilen.
Die Aufzeichnung läuft weiter; löschen Sie die Datei, bevor Sie wieder in sie aufzeichnen.</extracomment>
        <translation>Das Dateisystem von "%1" hat den alten Inhalt behalten, den der Wertschreiber verwerfen sollte: Er folgt auf die neuen Zeilen.
Die Aufzeichnung läuft weiter; löschen Sie die Datei, bevor Sie wieder in sie aufzeichnen.</translation>
    </message>
    <message>
        <location line="+10" />
        <source>The value writer could not write to "%1": %2
The recording ends with its last whole line; the program runs on.</source>
        <extracomment>Der Wertschreiber konnte nicht in "%1" schreiben: %2
Die Aufzeichnung endet mit ihrer letzten ganzen Zeile; das Programm läuft weiter.</extracomment>
        <translation>Der Wertschreiber konnte nicht in "%1" schreiben: %2
Die Aufzeichnung endet mit ihrer letzten ganzen Zeile; das Programm läuft weiter.</translation>
    </message>
    <message>
        <location line="+8" />
        <source>The value writer cannot write to "%1": %2
The program runs on without recording.</source>
        <extracomment>Der Wertschreiber kann nicht in "%1" schreiben: %2
Das Programm läuft ohne Aufzeichnung weiter.</extracomment>
        <translation>Der Wertschreiber kann nicht in "%1" schreiben: %2
Das Programm läuft ohne Aufzeichnung weiter.</translation>
    </message>
    <message>
        <location filename="../src/blocks/vectorview.cpp" line="+2" />
        <source>Vector display</source>
        <extracomment>Vektor Anzeige</extracomment>
        <translation>Vektor Anzeige</translation>
    </message>
    <message>
        <location filename="../src/navigation/mapbuilder.cpp" line="+46" />
        <location line="+1" />
        <source>Position View</source>
        <translation>Positionsanzeige</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/navigation/pathdriver.cpp" line="-5" />
        <source>x actual</source>
        <translation>x ist</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/navigation/pathdriver.cpp" line="+1" />
        <source>y actual</source>
        <translation>y ist</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/navigation/pathdriver.cpp" line="+1" />
        <source>phi actual</source>
        <translation>phi ist</translation>
    </message>
    <message>
        <location line="+1" />
        <source>extern set</source>
        <translation>extern setzen</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/navigation/pathdriver.cpp" line="-5" />
        <source>x set</source>
        <translation>x soll</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/navigation/pathdriver.cpp" line="+1" />
        <source>y set</source>
        <translation>y soll</translation>
    </message>
    <message>
        <location line="+1" />
        <location filename="../src/navigation/pathdriver.cpp" line="+1" />
        <source>phi set</source>
        <translation>phi soll</translation>
    </message>
    <message>
        <location line="+1" />
        <source>extern x</source>
        <translation>extern x</translation>
    </message>
    <message>
        <location line="+1" />
        <source>extern y</source>
        <translation>extern y</translation>
    </message>
    <message>
        <location line="+1" />
        <source>extern phi</source>
        <translation>extern phi</translation>
    </message>
    <message>
        <location filename="../src/opc/opcanaloginput.cpp" line="-2" />
        <location line="+1" />
        <source>OPC analog input</source>
        <translation>OPC Analogeingang</translation>
    </message>
    <message>
        <location filename="../src/opc/opcanalogoutput.cpp" line="-2" />
        <location line="+1" />
        <source>OPC analog output</source>
        <translation>OPC Analogausgang</translation>
    </message>
    <message>
        <location filename="../src/opc/opcdigitalinput.cpp" line="+9" />
        <location line="+1" />
        <source>OPC digital input</source>
        <translation>OPC Digitaleingang</translation>
    </message>
    <message>
        <location line="+2" />
        <location filename="../src/opc/opcdigitaloutput.cpp" line="+12" />
        <source>Bit %1</source>
        <translation>Bit %1</translation>
    </message>
    <message>
        <location filename="../src/opc/opcdigitaloutput.cpp" line="-3" />
        <location line="+1" />
        <source>OPC digital output</source>
        <translation>OPC Digitalausgang</translation>
    </message>
</context>
<context>
    <name>QTetrix</name>
    <message>
        <location filename="../src/games/tetrix/qtetrix.cpp" line="+38" />
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location line="+1" />
        <source>&amp;New Game</source>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <location line="+1" />
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
</context>
<context>
    <name>QTetrixBoard</name>
    <message>
        <location filename="../src/games/tetrix/qtetrixboard.cpp" line="+139" />
        <source>Press</source>
        <translation>Drücken Sie</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <location filename="../src/model/core/regularfile.cpp" line="+52" />
        <source>Not a regular file (a folder, pipe or device)</source>
        <extracomment>Keine gewöhnliche Datei (ein Ordner, eine Pipe oder ein Gerät)</extracomment>
        <translation>Keine gewöhnliche Datei (ein Ordner, eine Pipe oder ein Gerät)</translation>
    </message>
</context>
<context>
    <name>Relay</name>
    <message>
        <location filename="../src/robot/relay.cpp" line="+7" />
        <source>Rel %1</source>
        <translation>Rel %1</translation>
    </message>
</context>
<context>
    <name>ResolveCollisionsDialog</name>
    <message>
        <location filename="../src/app/window/resolvecollisionsdialog.cpp" line="+9" />
        <source>The execution collides with currently running items.
Do you want to stop execution of the listed items and start execution?</source>
        <translation>Die Ausführung kollidiert mit laufenden Programmen.
Möchten Sie die aufgeführten Programme anhalten und die Ausführung starten?</translation>
    </message>
</context>
<context>
    <name>SaveItemsDialog</name>
    <message>
        <location filename="../src/app/window/saveitemsdialog.cpp" line="+8" />
        <source>Save changes to the following items?</source>
        <translation>Änderungen an folgenden Programmen speichern?</translation>
    </message>
</context>
<context>
    <name>ScopeDialog</name>
    <message>
        <location filename="../src/blocks/scope/scopedialog.cpp" line="+110" />
        <source>Ch</source>
        <extracomment>Kanal</extracomment>
        <translation>Kanal</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Time</source>
        <extracomment>Zeit</extracomment>
        <translation>Zeit</translation>
    </message>
</context>
<context>
    <name>SecurityOptions</name>
    <message>
        <location filename="../src/app/options/securityoptions.cpp" line="+20" />
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Security</source>
        <translation>Sicherheit</translation>
    </message>
    <message>
        <location line="+4" />
        <source>IP address history</source>
        <translation>Liste der IP-Adressen</translation>
    </message>
    <message>
        <location line="+1" />
        <source>File history</source>
        <translation>Liste der Dateien</translation>
    </message>
</context>
<context>
    <name>SegExtractorDialog</name>
    <message>
        <location filename="../src/vision/blocks/segextractordialog.cpp" line="+54" />
        <source>Show full image</source>
        <extracomment>Ganzes Bild zeigen</extracomment>
        <translation>Ganzes Bild zeigen</translation>
    </message>
    <message>
        <location line="+31" />
        <source>none</source>
        <extracomment>keins</extracomment>
        <translation>keins</translation>
    </message>
</context>
<context>
    <name>SegmentViewDialog</name>
    <message>
        <location filename="../src/vision/widget/segmentviewdialog.cpp" line="+21" />
        <source>channel</source>
        <extracomment>Kanal</extracomment>
        <translation>Kanal</translation>
    </message>
    <message>
        <location line="+2" />
        <source>used pixel intensities</source>
        <extracomment>verwendete Pixelintensitäten</extracomment>
        <translation>verwendete Pixelintensitäten</translation>
    </message>
    <message>
        <location line="+20" />
        <source>undo</source>
        <extracomment>rückgängig</extracomment>
        <translation>rückgängig</translation>
    </message>
</context>
<context>
    <name>SegmenterDialog</name>
    <message>
        <location filename="../src/vision/blocks/segmenterdialog.cpp" line="+68" />
        <source>Freeze image</source>
        <translation>Bild einfrieren</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Segmented image</source>
        <translation>Segmentiertes Bild</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Edit segmentation...</source>
        <translation>Segmentierung bearbeiten...</translation>
    </message>
    <message>
        <location line="+19" />
        <source>Rectangle selection</source>
        <translation>Rechteckauswahl</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Circle selection</source>
        <translation>Kreisauswahl</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Add segment</source>
        <translation>Segment hinzufügen</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Delete segment</source>
        <translation>Segment löschen</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Move segment up</source>
        <translation>Segment nach oben</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Move segment down</source>
        <translation>Segment nach unten</translation>
    </message>
</context>
<context>
    <name>SettingsWidget</name>
    <message>
        <location filename="../src/editor/settingswidget.cpp" line="-12" />
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
</context>
<context>
    <name>Slot</name>
    <message>
        <location filename="../src/model/nodes/slots/dataslot.cpp" line="+2" />
        <location filename="../src/model/nodes/slots/slot.cpp" line="+76" />
        <location filename="../src/model/nodes/slots/transitionslot.cpp" line="+34" />
        <source>Slot and net can be connected.</source>
        <translation>Anschluss und Netz können verbunden werden.</translation>
    </message>
    <message>
        <location filename="../src/model/nodes/slots/slot.cpp" line="+3" />
        <source>Incompatible datatypes.</source>
        <translation>Inkompatible Datentypen.</translation>
    </message>
</context>
<context>
    <name>SmoothDialog</name>
    <message>
        <location filename="../src/blocks/smoothdialog.cpp" line="+17" />
        <source>Depth:</source>
        <extracomment>Tiefe:</extracomment>
        <translation>Tiefe:</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <location filename="../src/app/dialogs/splashscreen.cpp" line="+16" />
        <source>Loading ...</source>
        <translation>Wird geladen ...</translation>
    </message>
    <message>
        <location line="+5" />
        <source>Version %1.%2 Build %3</source>
        <translation>Version %1.%2 Build %3</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <location filename="../src/model/nodes/chart/start.cpp" line="+14" />
        <location line="+3" />
        <source>Start</source>
        <translation>Start</translation>
    </message>
</context>
<context>
    <name>State</name>
    <message>
        <location filename="../src/model/sheet/state.cpp" line="+46" />
        <source>Unnamed</source>
        <extracomment>Unbenannt</extracomment>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Could not save %1:
%2</source>
        <translation type="vanished">%1 konnte nicht gespeichert werden:
%2</translation>
    </message>
    <message>
        <location filename="../src/model/sheet/statefile.cpp" line="+61" />
        <source>Loading %1 left out %2 of its nets: they name a missing block or break a wiring rule.
Saving the program will not bring them back.</source>
        <translation>Beim Laden von %1 wurden %2 seiner Netze ausgelassen: Sie nennen einen fehlenden Baustein oder verletzen eine Verdrahtungsregel.
Speichern bringt sie nicht zurück.</translation>
    </message>
    <message>
        <location line="+37" />
        <source>its main type %1 is no function block.</source>
        <extracomment>%1: a number</extracomment>
        <translation>sein Haupttyp %1 ist kein Funktionsbaustein.</translation>
    </message>
</context>
<context>
    <name>StateBase</name>
    <message>
        <location filename="../src/model/sheet/statebase.cpp" line="+603" />
        <source>Could not save %1:
%2</source>
        <translation>%1 konnte nicht gespeichert werden:
%2</translation>
    </message>
    <message>
        <source>Whether %1 was saved cannot be told:
%2
Save again once it can be reached.</source>
        <extracomment>%1 gespeichert oder nicht: das lässt sich nicht feststellen; erneut speichern, sobald die Datei erreichbar ist</extracomment>
        <translation>Ob %1 gespeichert wurde, lässt sich nicht feststellen:
%2
Bitte erneut speichern, sobald die Datei wieder erreichbar ist.</translation>
    </message>
    <message>
        <source>To get the old program back, copy it to a name ending in .tsn and open that.</source>
        <extracomment>Um das alte Programm zurückzuholen: die genannte Kopie unter einen Namen kopieren, der auf .tsn endet, und diesen öffnen.</extracomment>
        <translation>Um das alte Programm zurückzuholen, kopieren Sie die Kopie unter einen Namen, der auf .tsn endet, und öffnen Sie diesen.</translation>
    </message>
</context>
<context>
    <name>StateBlock</name>
    <message>
        <location filename="../src/model/nodes/chart/stateblock.cpp" line="+49" />
        <source>I%1</source>
        <translation>I%1</translation>
    </message>
    <message>
        <location line="+2" />
        <source>A</source>
        <extracomment>Program exit A</extracomment>
        <translation>A</translation>
    </message>
    <message>
        <location line="+2" />
        <source>B</source>
        <extracomment>Program exit B</extracomment>
        <translation>B</translation>
    </message>
    <message>
        <location line="+2" />
        <source>C</source>
        <extracomment>Program exit C</extracomment>
        <translation>C</translation>
    </message>
    <message>
        <location line="+148" />
        <source>only a program block belongs in a stateblock element.</source>
        <translation>in ein stateblock-Element gehört nur ein Programmbaustein.</translation>
    </message>
    <message>
        <location line="+32" />
        <source>A program block names %1, this flow-control program's own file, instead of a function-block program.</source>
        <extracomment>%1: the flow-control program's own file, which one of its program blocks names</extracomment>
        <translation>Ein Programmbaustein nennt %1, die eigene Datei dieser Ablaufsteuerung, statt eines Funktionsbausteinprogramms.</translation>
    </message>
    <message>
        <source>Error loading %1.
The file name %2 is referencing a currently opened statechart.</source>
        <extracomment>%1: the flow-control program being loaded, %2: the file name it names</extracomment>
        <translation type="vanished">Fehler beim Laden von %1.
Der Dateiname %2 verweist auf eine geöffnete Ablaufsteuerung.</translation>
    </message>
    <message>
        <location line="+31" />
        <source>The program %1 cannot be found; looked for %2.</source>
        <extracomment>%1: the program's file name, %2: the files looked for</extracomment>
        <translation>Das Programm %1 wurde nicht gefunden; gesucht wurde %2.</translation>
    </message>
    <message>
        <location line="+20" />
        <source>The program %1 cannot be loaded.</source>
        <extracomment>%1: the program's file, %2: why it was refused</extracomment>
        <translation>Das Programm %1 kann nicht geladen werden.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>The program %1 cannot be loaded: %2</source>
        <translation>Das Programm %1 kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <location line="-49" />
        <location line="+43" />
        <source>%1 is not a function-block program.</source>
        <extracomment>%1: a file a program block names</extracomment>
        <translation>%1 ist kein Funktionsbausteinprogramm.</translation>
    </message>
</context>
<context>
    <name>StateChart</name>
    <message>
        <location filename="../src/model/sheet/statechart.cpp" line="+41" />
        <source>Unnamed</source>
        <extracomment>Unbenannt</extracomment>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Could not save %1:
%2</source>
        <translation type="vanished">%1 konnte nicht gespeichert werden:
%2</translation>
    </message>
    <message>
        <location filename="../src/model/sheet/statechartfile.cpp" line="+85" />
        <source>a program block belongs in a stateblock element.</source>
        <translation>ein Programmbaustein gehört in ein stateblock-Element.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>only a program block belongs in a stateblock element.</source>
        <translation>in ein stateblock-Element gehört nur ein Programmbaustein.</translation>
    </message>
    <message>
        <location line="+19" />
        <source>Net %1 names a missing element or breaks a wiring rule.</source>
        <extracomment>%1: the net's id in the file</extracomment>
        <translation>Netz %1 nennt ein fehlendes Element oder verletzt eine Verdrahtungsregel.</translation>
    </message>
</context>
<context>
    <name>StateManager</name>
    <message>
        <location filename="../src/model/sheet/statemanager.cpp" line="+30" />
        <location line="+37" />
        <source>Unnamed%1</source>
        <extracomment>%1: identifier</extracomment>
        <translation>Unbenannt%1</translation>
    </message>
</context>
<context>
    <name>StateNode</name>
    <message>
        <location filename="../src/model/nodes/statenode.cpp" line="+167" />
        <source>its main type "%1" is not a whole number from 1 to 65535.</source>
        <extracomment>%1: the text the file holds</extracomment>
        <translation>sein Haupttyp „%1“ ist keine ganze Zahl von 1 bis 65535.</translation>
    </message>
    <message>
        <location line="+5" />
        <source>its sub-type "%1" is not a whole number from 0 to 65535.</source>
        <extracomment>%1: the text the file holds</extracomment>
        <translation>sein Untertyp „%1“ ist keine ganze Zahl von 0 bis 65535.</translation>
    </message>
    <message>
        <location line="+8" />
        <source>its main type %1 is unknown.</source>
        <extracomment>%1: a number</extracomment>
        <translation>sein Haupttyp %1 ist unbekannt.</translation>
    </message>
    <message>
        <location line="+31" />
        <source>left</source>
        <translation>links</translation>
    </message>
    <message>
        <location line="+0" />
        <source>right</source>
        <translation>rechts</translation>
    </message>
    <message>
        <location line="+0" />
        <source>top</source>
        <translation>oben</translation>
    </message>
    <message>
        <location line="+0" />
        <source>bottom</source>
        <translation>unten</translation>
    </message>
    <message>
        <location line="+9" />
        <source>its count of slots on the %1 is "%2", not a whole number from 0 to %3.</source>
        <extracomment>%1: left, right, top or bottom, %2: the text the file holds, %3: the largest count</extracomment>
        <translation>die Zahl seiner Anschlüsse %1 ist „%2“, keine ganze Zahl von 0 bis %3.</translation>
    </message>
</context>
<context>
    <name>StepmodeOptionsBase</name>
    <message>
        <location filename="../src/app/options/stepmodeoptionsbase.cpp" line="+48" />
        <location line="+2" />
        <source>Stepmode</source>
        <translation>Schrittmodus</translation>
    </message>
    <message>
        <location line="-1" />
        <source>use settings as default</source>
        <translation>Einstellungen als Standard verwenden</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Stable</source>
        <translation>Stabil</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
</context>
<context>
    <name>Sync</name>
    <message>
        <location filename="../src/model/nodes/chart/sync.cpp" line="+16" />
        <source>Sync</source>
        <translation>Sync</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Synchronize And</source>
        <extracomment>Synchronisation Und</extracomment>
        <translation>Synchronisation Und</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Synchronize Or</source>
        <extracomment>Synchronisation Oder</extracomment>
        <translation>Synchronisation Oder</translation>
    </message>
</context>
<context>
    <name>TimeScaleBase</name>
    <message>
        <location filename="../src/blocks/scope/timescalebase.cpp" line="+42" />
        <source>Copy</source>
        <extracomment>Kopieren</extracomment>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>Toolbar</name>
    <message>
        <location filename="../src/app/window/toolbar.cpp" line="+67" />
        <source>New function block program</source>
        <translation>Neues Funktionsbausteinprogramm</translation>
    </message>
    <message>
        <location line="+1" />
        <source>New flow control program</source>
        <translation>Neue Ablaufsteuerung</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Save file</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Stop - Press twice or Ctrl+Space to stop all</source>
        <translation>Stopp - zweimal drücken oder Strg+Leertaste hält alles an</translation>
    </message>
</context>
<context>
    <name>TransferFunctionDialog</name>
    <message>
        <location filename="../src/blocks/transferfunction/transferfunctiondialog.cpp" line="-37" />
        <source>Point:</source>
        <extracomment>Punkt:</extracomment>
        <translation>Punkt:</translation>
    </message>
    <message>
        <location line="+120" />
        <source>The range needs its minimum below its maximum.</source>
        <extracomment>Der Bereich braucht ein Minimum unter seinem Maximum.</extracomment>
        <translation>Der Bereich braucht ein Minimum unter seinem Maximum.</translation>
    </message>
</context>
<context>
    <name>TransitionSlot</name>
    <message>
        <location filename="../src/model/nodes/slots/transitionslot.cpp" line="-10" />
        <source>Only inputs.</source>
        <translation>Nur Eingänge.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Only outputs.</source>
        <translation>Nur Ausgänge.</translation>
    </message>
    <message>
        <location line="+5" />
        <source>Double connection.</source>
        <translation>Doppelte Verbindung.</translation>
    </message>
</context>
<context>
    <name>UndoHistory</name>
    <message>
        <location filename="../src/editor/undohistory.cpp" line="+87" />
        <source>Undo failed: the program was only partly restored, and the undo history was cleared.</source>
        <translation>Rückgängig fehlgeschlagen: Das Programm wurde nur teilweise wiederhergestellt, und der Verlauf wurde gelöscht.</translation>
    </message>
    <message>
        <location line="+24" />
        <source>The deleted block could not be recorded; Undo cannot bring it back.</source>
        <translation>Der gelöschte Baustein konnte nicht aufgezeichnet werden; Rückgängig kann ihn nicht zurückholen.</translation>
    </message>
</context>
<context>
    <name>ValueDemultiplexerDialog</name>
    <message>
        <location filename="../src/blocks/valuedemultiplexerdialog.cpp" line="+7" />
        <source>Input channels:</source>
        <extracomment>Anzahl Eingänge:</extracomment>
        <translation>Anzahl Eingänge:</translation>
    </message>
</context>
<context>
    <name>ValueFileDialog</name>
    <message>
        <location filename="../src/blocks/valuefiledialog.cpp" line="+60" />
        <source>Text (*.txt)</source>
        <extracomment>Text (*.txt)</extracomment>
        <translation>Text (*.txt)</translation>
    </message>
</context>
<context>
    <name>ValueMultiplexerDialog</name>
    <message>
        <location filename="../src/blocks/valuemultiplexerdialog.cpp" line="+7" />
        <source>Output channels:</source>
        <extracomment>Anzahl Ausgänge:</extracomment>
        <translation>Anzahl Ausgänge:</translation>
    </message>
</context>
<context>
    <name>VectorConstDialog</name>
    <message>
        <location filename="../src/blocks/vectorconstdialog.cpp" line="-22" />
        <source>cartesian</source>
        <extracomment>kartesisch</extracomment>
        <translation>kartesisch</translation>
    </message>
    <message>
        <location line="+1" />
        <source>polar</source>
        <translation>polar</translation>
    </message>
    <message>
        <location line="+16" />
        <source>Length</source>
        <extracomment>Länge:</extracomment>
        <translation>Länge</translation>
    </message>
    <message>
        <location line="+2" />
        <location line="+73" />
        <source>Phi:</source>
        <extracomment>Direction</extracomment>
        <translation>Winkel:</translation>
    </message>
    <message>
        <location line="-1" />
        <source>Length:</source>
        <extracomment>Länge:</extracomment>
        <translation>Länge:</translation>
    </message>
</context>
<context>
    <name>VectorMathDialog</name>
    <message>
        <location filename="../src/blocks/vectormathdialog.cpp" line="+7" />
        <source>Inputchannels:</source>
        <extracomment>Anzahl Eingänge:</extracomment>
        <translation>Anzahl Eingänge:</translation>
    </message>
</context>
<context>
    <name>VectorSlot</name>
    <message>
        <location filename="../src/model/nodes/slots/vectorslot.cpp" line="+17" />
        <source>cartesian</source>
        <translation>kartesisch</translation>
    </message>
    <message>
        <location line="+1" />
        <source>polar</source>
        <translation>polar</translation>
    </message>
</context>
<context>
    <name>VectorViewDialog</name>
    <message>
        <location filename="../src/blocks/vectorviewdialog.cpp" line="+10" />
        <source>Input channels:</source>
        <extracomment>Anzahl Eingänge:</extracomment>
        <translation>Anzahl Eingänge:</translation>
    </message>
</context>
<context>
    <name>ViewMenu</name>
    <message>
        <location filename="../src/app/window/menus.cpp" line="+128" />
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <location line="+8" />
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Shift+F3</source>
        <translation>Shift+F3</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <location line="+0" />
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Increase grid</source>
        <translation>Raster vergrößern</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Decrease grid</source>
        <translation>Raster verkleinern</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Shift+F4</source>
        <translation>Shift+F4</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Show data</source>
        <translation>Daten anzeigen</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Show grid</source>
        <translation>Raster anzeigen</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Ctrl+G</source>
        <translation>Ctrl+G</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Show sorting</source>
        <translation>Reihenfolge anzeigen</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Shift+Ctrl+O</source>
        <translation>Shift+Ctrl+O</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Toolbar</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
</context>
<context>
    <name>WifiStatus</name>
    <message>
        <location filename="../src/app/window/wifistatus.cpp" line="+67" />
        <source>Connecting to %1.</source>
        <translation>Verbinde mit %1.</translation>
    </message>
    <message>
        <location line="+12" />
        <source>Connection to %1 active.</source>
        <translation>Verbindung zu %1 aktiv.</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Connected to %1 in passive mode.</source>
        <translation>Mit %1 im passiven Modus verbunden.</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Not connected.</source>
        <translation>Nicht verbunden.</translation>
    </message>
</context>
<context>
    <name>WindowMenu</name>
    <message>
        <location filename="../src/app/window/menus.cpp" line="+41" />
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Close All Documents</source>
        <translation>Alle Programme schließen</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Close All Dialogs</source>
        <translation>Alle Dialoge schließen</translation>
    </message>
</context>
<context>
    <name>WorkspaceSizeOptions</name>
    <message>
        <location filename="../src/app/options/workspacesizeoptions.cpp" line="+23" />
        <source>Workspace</source>
        <translation>Arbeitsfläche</translation>
    </message>
</context>
<context>
    <name>WorkspaceSizeOptionsBase</name>
    <message>
        <location filename="../src/app/options/workspacesizeoptionsbase.cpp" line="+74" />
        <source>Workspace Size</source>
        <translation>Größe der Arbeitsfläche</translation>
    </message>
    <message>
        <location line="+1" />
        <source>use settings as default</source>
        <translation>Einstellungen als Standard verwenden</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <location line="+1" />
        <source>x:</source>
        <translation>x:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>y:</source>
        <translation>y:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Fit</source>
        <translation>Anpassen</translation>
    </message>
</context>
<context>
    <name>XmlInputGuard</name>
    <message>
        <location filename="../src/model/core/xmlinputguard.cpp" line="+139" />
        <source>The file is not XML in UTF-8, ASCII or Latin-1.</source>
        <extracomment>Die Datei ist kein XML in UTF-8, ASCII oder Latin-1.</extracomment>
        <translation>Die Datei ist kein XML in UTF-8, ASCII oder Latin-1.</translation>
    </message>
    <message>
        <location line="+3" />
        <source>The file holds a document type declaration, which programs never carry.</source>
        <extracomment>Die Datei enthält eine Dokumenttyp-Deklaration; Programme haben keine.</extracomment>
        <translation>Die Datei enthält eine Dokumenttyp-Deklaration, die Programme nie haben.</translation>
    </message>
    <message>
        <location line="+4" />
        <source>An element has more than %L1 attributes.</source>
        <extracomment>Ein Element hat mehr als %L1 Attribute.</extracomment>
        <translation>Ein Element hat mehr als %L1 Attribute.</translation>
    </message>
    <message>
        <location line="+4" />
        <source>The file declares more than %L1 namespaces.</source>
        <extracomment>Die Datei deklariert mehr als %L1 Namensräume.</extracomment>
        <translation>Die Datei deklariert mehr als %L1 Namensräume.</translation>
    </message>
</context>
</TS>