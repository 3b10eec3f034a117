#pragma once

// The annexes' entry point: makes the chooser the window of the main
// window's "ANEXOS" side-bar button. Called once at start-up, before the
// main window is made.

namespace annexes {

void Registra();

} // namespace annexes
