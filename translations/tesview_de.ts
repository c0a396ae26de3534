<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../src/app/dialogs/aboutdialog.cpp" line="26"/>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <location filename="../src/app/dialogs/splashscreen.cpp" line="12"/>
        <source>Loading ...</source>
        <translation>Wird geladen ...</translation>
    </message>
    <message>
        <location filename="../src/app/dialogs/splashscreen.cpp" line="18"/>
        <source>Version %1.%2 Build %3</source>
        <translation>Version %1.%2 Build %3</translation>
    </message>
</context>
</TS>
