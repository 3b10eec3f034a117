#pragma once

// The program's start-up, one step at a time (the data module, the image
// lists, the main window), before the event loop runs.

#include <functional>

class QTranslator;

namespace foundation {

// Runs one step of the start-up; false when the program cannot go on. A step
// may end the program itself (ui::endProgram, after its own box); any
// exception that leaves it is shown in an "Erro" box and ends the program
// with code 1. main() then returns ui::programEnd() without running the
// event loop.
[[nodiscard]] bool EtapaInicio(const std::function<void()> &etapa);

// Qt's own windows (the folder chooser, print, page setup, the file dialog of
// an export) speak Brazilian Portuguese, as the module does: Qt's pt_BR
// translations are installed on the application. Gives the translator
// installed (owned by the application), or null when the translations are
// not on this machine and Qt's windows stay in English.
QTranslator *InstalaTraducoesQt();

} // namespace foundation
