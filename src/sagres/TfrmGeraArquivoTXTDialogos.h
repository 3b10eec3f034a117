#pragma once

// The two choices the export window asks of the user in dialogs of their own:
// the folder that receives the files and the accounting entity. Both dialogs
// are shown over a backdrop and freed before the answer is given.

#include <QString>

#include <optional>

class QWidget;

namespace sagres {

// The entity picked, with its managing-unit code (empty when it has none).
struct EntidadeEscolhida
{
    QString EMPRESA;
    QString NOME;
    QString CODAUDESP;
};

// The entities by name; nullopt when the user went back without one.
[[nodiscard]] std::optional<EntidadeEscolhida> EscolheEntidade(QWidget *dono);

// An existing folder, ending with "/"; empty when the user gave up.
QString EscolhePasta(QWidget *dono, const QString &inicial);

} // namespace sagres
