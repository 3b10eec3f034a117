#pragma once

// What the program sets up before its first window: the toolkit's
// translations and names, the PCASP engine over the data module's connection,
// and the windows the subsystems register for the menu and the side bar.

void PreparaPrograma();
