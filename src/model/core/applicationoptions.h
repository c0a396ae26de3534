#pragma once

// The program-wide options record: defaults here, the settings file and the options dialog
// overwrite them.
struct ApplicationOptions
{
    int canvasWidth = 2000;
    int canvasHeight = 2000;
    int stepMode = 1; // 0 Stable, 1 Fast
    int windowWidth = 800;
    int windowHeight = 600;
    int windowX = 0;
    int windowY = 0;
    int split = 0;
    bool maximized = false;
    bool demoMode = false;
};
