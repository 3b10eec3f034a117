#pragma once

// Starting other programs from the module.

#include <QString>

namespace foundation {

// Starts the command line as a new process with the module's folder and
// environment, without waiting for it. True when the process was started; a
// program the system refuses to start (a Windows program on Linux, say) gives
// false and nothing is shown. The program may be written without quotes even
// when its path has blanks, as long as the path names an existing file.
[[nodiscard]] bool ExecutaPrograma(const QString &linhaComando);

// The host's tool that merges duplicated supplier records, "Quorvel.exe" in
// the program folder: started when present, otherwise the user is told where
// to download it. A tool that cannot be started is reported as a problem.
void AcertaCadastrosDuplicados();

// The box's text when the tool `nome` is missing; the sentence on where to
// download it only when an address is known.
QString AvisoFerramentaAusente(const QString &nome, const QString &endereco);

// Where the maker offers the tool for download: a setting of the build, since
// the address belongs to the installation.
extern const QString kEnderecoQuorvel;

} // namespace foundation
