#include "foundation/TFrmPrincipalPB2015Programas.h"

#include "foundation/Configuracao.h"
#include "platform/ui/Seams.h"

#include <QFileInfo>
#include <QProcess>

namespace foundation {

const QString kEnderecoQuorvel = QStringLiteral(RURAD_QUORVEL_URL);

namespace {

struct LinhaComando
{
    QString programa;
    QStringList argumentos;
};

// The longest start of the line, ending at a blank or at its end, that names
// an existing file is the program; what follows are its arguments. A line
// starting with a quote, or without such a file, is split at the blanks.
LinhaComando Separa(const QString &linha)
{
    const QString texto = linha.trimmed();
    if (!texto.startsWith(u'"')) {
        for (qsizetype fim = texto.size(); fim > 0; fim = texto.lastIndexOf(u' ', fim - 1)) {
            const QString programa = texto.left(fim);
            if (QFileInfo(programa).isFile())
                return {programa, QProcess::splitCommand(texto.mid(fim))};
        }
    }
    QStringList partes = QProcess::splitCommand(texto);
    if (partes.isEmpty())
        return {};
    const QString programa = partes.takeFirst();
    return {programa, partes};
}

const QString kAtencao = QStringLiteral("Atenção");

} // namespace

QString AvisoFerramentaAusente(const QString &nome, const QString &endereco)
{
    QString texto = QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\r"
                                   "Arquivo: \"")
                    + nome + u'"';
    // An installation built without the address has nothing to point at.
    if (!endereco.isEmpty())
        texto += QStringLiteral("\rFaça um Donwload do Arquivo em: \"") + endereco + QStringLiteral("\"!");
    return texto;
}

bool ExecutaPrograma(const QString &linhaComando)
{
    const LinhaComando c = Separa(linhaComando);
    if (c.programa.isEmpty())
        return false;
    return ui::seams().startProgram(c.programa, c.argumentos);
}

void AcertaCadastrosDuplicados()
{
    const QString nome = QStringLiteral("Quorvel.exe");
    const auto mostraProblema = [] {
        ui::messageBox(kAtencao,
                       QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r"
                                      "               Favor Verificar !!!               "),
                       ui::Icon::Information);
    };
    try {
        const QString programa = PastaPrograma() + nome;
        if (!QFileInfo(programa).isFile()) {
            ui::messageBox(kAtencao, AvisoFerramentaAusente(nome, kEnderecoQuorvel), ui::Icon::Information);
            return;
        }
        // A tool the system refuses to start (a Windows program here) would
        // otherwise leave the user waiting for a window that never comes.
        if (!ExecutaPrograma(programa))
            mostraProblema();
    } catch (...) {
        mostraProblema();
    }
}

} // namespace foundation
