#pragma once

#include "paint.h"

// Each group of pictures lives in its own source file.
Catalogue mathLogicIcons();  // arithmetic, comparison and gate blocks
Catalogue vectorIcons();     // vector blocks
Catalogue hardwareIcons();   // robot input/output, navigation and input-device blocks
Catalogue blockIcons();      // display, image, generator, data-exchange and sequence blocks
Catalogue slotIcons();       // the 11 x 11 connector pictures
Catalogue appIcons();        // menus, tabs, dialogs, status bar, cursor
Catalogue toolbarIcons();    // run buttons, connection state, program kinds, logo
Catalogue splashPictures();  // start-up picture
Catalogue asteroidSprites(); // sprites and background of the asteroids game
Catalogue easterPictures();  // the hidden picture dialog
