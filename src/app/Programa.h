#pragma once

// What the program sets up before its first window: the toolkit's
// translations and names, the PCASP engine over the data module's connection,
// and the windows the subsystems register for the menu and the side bar.

#include <QString>

#include <memory>

namespace pcasp { class IPCASP; }

void PreparaPrograma();

// The PCASP engine of the state and year, reading the PCASP database through
// the data module's connection (the factory PreparaPrograma gives the data module).
std::shared_ptr<pcasp::IPCASP> CriaPCASP(const QString &est, const QString &mexer);
