/*
 * Shows the entity search and the folder tree as modal dialogs made on the stack, so each is
 * destroyed when its function returns, and hands back their answers as plain values.
 */
#include "sagres/TfrmGeraArquivoTXTDialogos.h"

#include "foundation/TFrmFundo.h"
#include "platform/ui/Seams.h"
#include "sagres/TFrmPesquisaEmpresa.h"
#include "sagres/TfrmOpenDiretorio.h"

#include <QDir>
#include <QFileInfo>

namespace sagres {

std::optional<EntidadeEscolhida> EscolheEntidade(QWidget *dono)
{
    TFrmPesquisaEmpresa pesquisa(dono);
    // The entity dataset is opened before the dialog shows, so its rows are there to pick from.
    pesquisa.cdsLocEmpresa.open();
    // An empty list has no current row to give.
    if (foundation::AbreComFundo(pesquisa) != ui::mrOk || pesquisa.cdsLocEmpresa.isEmpty())
        return std::nullopt;
    // Reads the dataset's current row, the one the user left selected.
    auto campo = [&](const char *nome) { return pesquisa.cdsLocEmpresa.fieldByName(QLatin1String(nome)).asString(); };
    return EntidadeEscolhida{campo("EMPRESA"), campo("NOME"), campo("CODAUDESP")};
}

QString EscolhePasta(QWidget *dono, const QString &inicial)
{
    TfrmOpenDiretorio pastas(dono);
    // A starting folder that does not exist falls back to the home folder.
    pastas.MostraPasta(QFileInfo(inicial).isDir() ? inicial : QDir::homePath());
    foundation::AbreComFundo(pastas);
    const QString escolhida = pastas.DiretorioSelecionado;
    // A cancelled dialog clears DiretorioSelecionado, so the empty answer fails pastaValida and an
    // empty string is returned.
    return pastaValida(escolhida) ? escolhida : QString();
}

} // namespace sagres
